// Draws a table from the same data its colliders come from: the playing surface as cloth with a
// soft light falloff and a felt grain, the cushion tops and the rail as bands outside the
// cushion line, the pocket holes with their rims at the pockets, and the sight marks of a tour
// decoration. Flat parts lie at the ball's resting height (-R); the table template adds it to
// the table's root and it rebuilds whenever the border generator's meshes change.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"

class GameObject;
class Mesh;
struct TableMesh;

class TableLook : public Component {
public:
    void Start() override;
    void LateUpdate() override;

    /// Heights of the drawn layers, world units (the cloth at the balls' resting height).
    static float ClothHeight();
    /// A drawing mesh from table mesh data, flattened to `height`.
    static std::shared_ptr<Mesh> Flatten(const TableMesh& data, float height);

private:
    void rebuild();
    size_t builtFrom = 0;
    std::vector<GameObject*> parts;
};
