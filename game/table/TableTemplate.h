// Turns a checked table asset into the scene objects of a table:
//   Table_<id>            Table, TableBounds
//     CushionPath         BezierPathNormal, one child per curve (BezierGroup)
//     Border              MeshCollider of the cushion ribbon, TableBorderGenerator (cushion layer)
//       Surface           MeshCollider of the playing surface (surface layer)
//     Pockets/Pocket_<id> trigger SphereCollider, PocketTrigger (pocket trigger layer)
//     Icon                SpriteRenderer of the tour sticker, flat on the cloth
//     LevelText           SpriteRenderer of the level number, flat on the cloth
// The table atlas wraps this in a scene template.
#pragma once

#include <memory>

#include "engine/core/Scene.h"
#include "game/table/TableData.h"
#include "game/table/TableSkin.h"

class TableTemplate {
public:
    /// Layer of the pocket trigger spheres.
    static constexpr int PocketLayer = 9;
    /// Layers the shipped tables put the cushion and the playing surface on.
    static constexpr int CushionLayer = 10;
    static constexpr int SurfaceLayer = 11;

    /// Builds the table's objects under `parent` in the active scene and answers the root.
    static GameObject* Build(const TableData& data, Transform* parent);
    /// A template that builds `data` (shared, so copies of the template stay cheap).
    static Template Make(std::shared_ptr<const TableData> data);
    /// A template for a tour decoration: one object carrying a TableSkin.
    static Template MakeSkin(std::shared_ptr<const TableSkinData> data);
};
