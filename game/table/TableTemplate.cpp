/*
 * Assembles a table's object tree from plain data and wires its components to each other by
 * pointer. The path feeds the border generator, whose finished meshes go to the two colliders
 * through a callback, and the Table component on the root gathers the pieces other code looks up.
 * All wiring happens while the root is inactive, so activating it must remain the last step. Make
 * and MakeSkin wrap such building in templates that share ownership of their data.
 */
#include "game/table/TableTemplate.h"

#include <string>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/table/BezierGroup.h"
#include "game/table/BezierPathNormal.h"
#include "game/table/PocketTrigger.h"
#include "game/table/Table.h"
#include "game/table/TableBorderGenerator.h"
#include "game/table/TableBounds.h"
#include "game/table/TableLook.h"

GameObject* TableTemplate::Build(const TableData& data, Transform* parent) {
    Scene& scene = Scene::Active();
    GameObject* root = scene.CreateObject("Table_" + std::to_string(data.id), parent);
    // Built switched off so every component wakes once the whole tree exists.
    root->SetActive(false);

    GameObject* pathObject = scene.CreateObject("CushionPath", &root->transform());
    for (size_t k = 0; k < data.curves.size(); ++k) {
        GameObject* curveObject = scene.CreateObject("Curve_" + std::to_string(k), &pathObject->transform());
        auto* group = curveObject->AddComponent<ZELQBezier::BezierGroup>();
        group->SegmentsPerCurve = data.curves[k].SegmentsPerCurve;
        for (const glm::vec3& p : data.curves[k].controlPoints) group->m_Controlpoints.push_back({p, 0.0f});
    }
    auto* path = pathObject->AddComponent<ZELQBezier::BezierPathNormal>();
    path->SetAxis(data.axis);

    GameObject* border = scene.CreateObject("Border", &root->transform());
    border->SetLayer(data.cushionLayer);
    // The playing surface gets an object of its own because a layer belongs to a whole object, and
    // the surface's layer is set separately from the cushion's.
    GameObject* surface = scene.CreateObject("Surface", &border->transform());
    surface->SetLayer(data.surfaceLayer);
    auto* cushionCollider = border->AddComponent<MeshCollider>();
    auto* surfaceCollider = surface->AddComponent<MeshCollider>();
    auto* generator = border->AddComponent<TableBorderGenerator>();
    // Set before the root is activated, so the callback is in place when the generator first
    // builds. It captures the two collider pointers by value, since the locals are gone by the
    // time it runs; the colliders live in the same tree as the generator.
    generator->onMeshesBuilt = [cushionCollider, surfaceCollider](TableBorderGenerator& g) {
        cushionCollider->SetMesh(g.generateMesh.vertices, g.generateMesh.triangles);
        surfaceCollider->SetMesh(g.planeMesh.vertices, g.planeMesh.triangles);
    };
    generator->bezierPath = path;
    generator->pointMulti = data.pointMulti;
    generator->borderWidth = data.borderWidth;
    generator->railWidth = data.railWidth;

    GameObject* pocketRoot = scene.CreateObject("Pockets", &root->transform());
    // Collected in the order of data.pockets and handed to the Table below, so an index in
    // table->pockets matches the index in the data, whatever the ids are.
    std::vector<PocketTrigger*> pockets;
    for (const TablePocketData& p : data.pockets) {
        GameObject* po = scene.CreateObject("Pocket_" + std::to_string(p.id), &pocketRoot->transform());
        po->SetLayer(PocketLayer);
        po->transform().SetLocalPosition(p.position);
        po->transform().SetForward(p.forward);
        auto* sphere = po->AddComponent<SphereCollider>();
        sphere->SetTrigger(true);
        sphere->SetRadius(p.radius);
        auto* trigger = po->AddComponent<PocketTrigger>();
        trigger->id = p.id;
        trigger->pocketRange = p.pocketRange;
        pockets.push_back(trigger);
    }

    // The tour sticker lies on the cloth, faint, under everything else drawn on it.
    GameObject* iconObject = scene.CreateObject("Icon", &root->transform());
    iconObject->transform().SetLocalPosition({0.0f, TableLook::ClothHeight() + 0.0004f, 0.0f});
    // A quarter turn about x lays the upright sprite flat in the table's x-z plane.
    iconObject->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto* icon = iconObject->AddComponent<SpriteRenderer>();
    icon->color = Color(1.0f, 1.0f, 1.0f, 0.35f);
    icon->sortingOrder = -1;
    // Starts disabled, as no sprite is assigned here; the Table keeps the pointer through which it
    // can be filled and enabled.
    icon->SetEnabled(false);

    // The level number, faint on the cloth towards the near end of the table.
    GameObject* labelObject = scene.CreateObject("LevelText", &root->transform());
    labelObject->transform().SetLocalPosition({0.0f, TableLook::ClothHeight() + 0.0004f, -0.6f});
    labelObject->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto* label = labelObject->AddComponent<SpriteRenderer>();
    label->color = Color(1.0f, 1.0f, 1.0f, 0.22f);
    label->sortingOrder = -1;
    label->SetEnabled(false);

    auto* bounds = root->AddComponent<TableBounds>();
    bounds->bezierPath = path;
    auto* table = root->AddComponent<Table>();
    table->id = data.id;
    table->tableBounds = bounds;
    table->icon = icon;
    table->levelLabel = label;
    // The local vector is moved from here and must not be read afterwards.
    table->pockets = std::move(pockets);
    table->borderGenerator = generator;
    table->colors = data.colors;
    table->railWidth = data.railWidth;
    // Must share the root with the Table: TableLook finds it with GetComponent and draws nothing
    // without its borderGenerator. It also reads the table's pockets and colors when it builds.
    root->AddComponent<TableLook>();

    root->SetActive(true);
    return root;
}

Template TableTemplate::Make(std::shared_ptr<const TableData> data) {
    // The lambda holds the shared_ptr, so the data lives as long as any copy of the template, and
    // Build can take it by reference.
    return [data](Transform* parent) { return Build(*data, parent); };
}

Template TableTemplate::MakeSkin(std::shared_ptr<const TableSkinData> data) {
    return [data](Transform* parent) {
        // Table 3 with tour 2 gives the name Table_3_Skin_2.
        GameObject* go = Scene::Active().CreateObject(
            "Table_" + std::to_string(data->tableId) + "_Skin_" + std::to_string(data->tourId), parent);
        // Each object gets its own copy of the data, so changing one skin leaves the template and
        // later objects as they were.
        go->AddComponent<TableSkin>()->data = *data;
        return go;
    };
}
