/*
 * Lends out one reusable instance per cue model, table and table decoration. Showing first hides
 * what was current, then looks the instance up by a text key, creates it from its catalogue
 * template if the reference is empty, and activates it. Hiding does not destroy: park switches the
 * object off and hangs it back under the store, ready for the next request. The dictionary and the
 * current-object fields hold weak references, so they do not keep the objects alive.
 */
#include "game/cue/SkinBuffer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/cue/CueSkin.h"
#include "game/cue/CueSkinDataSet.h"
#include "game/table/Table.h"
#include "game/table/TableAtlasSO.h"

// Defined here, where TableAtlasSO is complete, because the header only declares it and the
// unique_ptr member must be able to delete it.
SkinBuffer::SkinBuffer() = default;
SkinBuffer::~SkinBuffer() = default;

void SkinBuffer::Awake() {
    // The first store stays the instance; a later one does not replace it. The finder below looks
    // the instance up at each call, so it follows a reset in OnDestroy.
    if (!instance) instance = this;
    LevelSkins::find = []() -> LevelSkins* { return SkinBuffer::Instance(); };
}

void SkinBuffer::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

CueSkinDataSet& SkinBuffer::skins() { return cueSkinDataSet ? *cueSkinDataSet : CueSkinDataSet::Instance(); }

TableAtlasSO& SkinBuffer::atlas() {
    if (tableAtlas) return *tableAtlas;
    if (!ownAtlas) ownAtlas = std::make_unique<TableAtlasSO>();
    return *ownAtlas;
}

// Ignores null, so the hide methods can pass an empty reference straight on.
void SkinBuffer::park(GameObject* object) {
    if (!object) return;
    object->SetActive(false);
    object->transform().SetParent(&transform(), false);
}

CueSkin* SkinBuffer::ShowCueSkin(const CueSkinData& skinData, Transform* parent, bool isInUI) {
    // Hidden before the lookup, so an id without a model leaves no skin current.
    HideCurrentCueSkin();
    Template model;
    skins().TryGetModel(skinData.id, model);
    if (!model) {
        Log::Error("CueSkin Id {} not in DataSet...", skinData.id);
        return nullptr;
    }
    std::string key = "cue_" + std::to_string(skinData.id);
    GameObject* go = skinBufferDic[key].Get();
    if (!go) {
        go = gameObject().scene().Instantiate(model, &transform());
        if (!go) {
            Log::Error("CueSkin Id {} not in DataSet...", skinData.id);
            return nullptr;
        }
        skinBufferDic[key] = go;
    }
    auto* skin = go->GetComponent<CueSkin>();
    currentCue = skin;
    Transform& t = go->transform();
    t.SetParent(parent ? parent : &transform(), false);
    // A reused instance may still carry the placement of its last parent, so the local transform
    // starts afresh.
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
    t.SetLocalScale(glm::vec3(1.0f));
    if (skin) {
        skin->SetShadow(isInUI);
        skin->Init();
    }
    go->SetActive(true);
    return skin;
}

void SkinBuffer::HideCurrentCueSkin() {
    if (CueSkin* skin = currentCue.Get()) park(&skin->gameObject());
    currentCue.Reset();
}

std::shared_ptr<Sprite> SkinBuffer::GetCueSkinSprite(int id) {
    std::shared_ptr<Sprite> sprite;
    skins().TryGetSprite(id, sprite);
    return sprite;
}

std::string SkinBuffer::GetCueSkinName(int id) {
    CueSkinData data;
    skins().TryGetData(id, data);
    return data.name;
}

// The table is cached by its id and the decoration by table and tour: table 2 on tour 5 uses
// "table_2" and "tableskin_2_5", so tours can share a table instance.
Table* SkinBuffer::ShowTable(int tableId, int tourId) {
    HideCurrentTable();
    Template tableTemplate, skinTemplate;
    if (atlas().TryGetValue(tableId, tableTemplate) && tableTemplate) {
        std::string key = "table_" + std::to_string(tableId);
        GameObject* go = skinBufferDic[key].Get();
        if (!go) {
            go = gameObject().scene().Instantiate(tableTemplate, &transform());
            if (go) skinBufferDic[key] = go;
        }
        currentTable = go;
    } else {
        Log::Warning("Do Not Have Table {}", tableId);
    }
    if (atlas().TryGetTableSkin(tableId, tourId, skinTemplate) && skinTemplate) {
        std::string key = "tableskin_" + std::to_string(tableId) + "_" + std::to_string(tourId);
        GameObject* go = skinBufferDic[key].Get();
        if (!go) {
            go = gameObject().scene().Instantiate(skinTemplate, &transform());
            if (go) skinBufferDic[key] = go;
        }
        currentTableTourSkin = go;
    } else {
        Log::Warning("Do Not Have Table TourSkin {}_{}", tableId, tourId);
    }
    GameObject* table = currentTable.Get();
    GameObject* deco = currentTableTourSkin.Get();
    // Half a pair is not activated here. The one that was found stays current, and the next
    // HideCurrentTable parks it.
    if (!table || !deco) return nullptr;
    deco->transform().SetParent(&table->transform(), false);
    deco->transform().SetLocalScale(glm::vec3(1.0f));
    table->SetActive(true);
    deco->SetActive(true);
    return table->GetComponent<Table>();
}

// Only the lookups matter; the templates they return are discarded, and no instance is made until
// ShowTable.
void SkinBuffer::PrewarmTable(int tableId, int tourId) {
    Template t;
    atlas().TryGetValue(tableId, t);
    atlas().TryGetTableSkin(tableId, tourId, t);
}

void SkinBuffer::HideCurrentTable() {
    // Parking the decoration also takes it out from under the table, so the table can come back
    // later with another tour's decoration.
    park(currentTableTourSkin.Get());
    park(currentTable.Get());
    currentTable.Reset();
    currentTableTourSkin.Reset();
}

void SkinBuffer::GameInitHide() {
    HideCurrentCueSkin();
    HideCurrentTable();
}

Table* SkinBuffer::currentTableComponent() const {
    GameObject* t = currentTable.Get();
    return t ? t->GetComponent<Table>() : nullptr;
}
