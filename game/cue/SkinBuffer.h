// The skin store: makes the model of a cue skin or a table the first time it is needed, keeps it
// for reuse, and shows at most one cue skin and one table (with its tour decoration) at a time.
// The level controller shows tables through it; the cue controller and the cue screens show skins.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/level/LevelSkins.h"

class CueSkin;
class CueSkinDataSet;
struct CueSkinData;
struct Sprite;
class Table;
class TableAtlasSO;

class SkinBuffer : public Component, public LevelSkins {
public:
    /// The store of the scene; the first one created.
    static SkinBuffer* Instance() { return instance.Get(); }

    /// The cue skin catalogue (the packaged one unless set).
    CueSkinDataSet* cueSkinDataSet = nullptr;
    /// The table catalogue (a store-owned one unless set).
    TableAtlasSO* tableAtlas = nullptr;

    SkinBuffer();
    ~SkinBuffer() override;
    void Awake() override;
    void OnDestroy() override;

    /// Shows the model of `skinData` under `parent`; none (with an error line) when it has no model.
    CueSkin* ShowCueSkin(const CueSkinData& skinData, Transform* parent, bool isInUI);
    void HideCurrentCueSkin();
    std::shared_ptr<Sprite> GetCueSkinSprite(int id);
    std::string GetCueSkinName(int id) override;

    /// Shows table `tableId` with its decoration for `tourId`; none (after warnings) unless both exist.
    Table* ShowTable(int tableId, int tourId) override;
    /// Loads both templates ahead of the level.
    void PrewarmTable(int tableId, int tourId) override;
    void HideCurrentTable() override;
    /// Hides the cue skin and the table.
    void GameInitHide();

    CueSkin* currentCueSkin() const { return currentCue.Get(); }
    Table* currentTableComponent() const;
    /// Instances made so far (each template once).
    size_t InstanceCount() const { return skinBufferDic.size(); }

private:
    CueSkinDataSet& skins();
    TableAtlasSO& atlas();
    void park(GameObject* object);

    std::map<std::string, WeakRef<GameObject>> skinBufferDic;
    WeakRef<CueSkin> currentCue;
    WeakRef<GameObject> currentTable;
    WeakRef<GameObject> currentTableTourSkin;
    std::unique_ptr<TableAtlasSO> ownAtlas;
    static inline WeakRef<SkinBuffer> instance;
};
