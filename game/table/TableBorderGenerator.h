// Builds the two meshes of a table from its cushion line: the cushion, an upright ribbon of
// constant width along the line and closed into a loop, which is drawn and is the cushions'
// collider; and the playing surface, a flat fan over the area inside the line, which serves
// ray and sphere casts. Runs when it starts and whenever it is given another path. Expects its
// object to sit at the origin without rotation or scale, and its first child to carry the
// surface collider.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/table/BezierPathNormal.h"
#include "game/table/TableMesh.h"

class TableBorderGenerator : public Component {
public:
    ZELQBezier::BezierPathNormal* bezierPath = nullptr;
    /// Each curve is sampled with pointMulti × its SegmentsPerCurve points.
    int pointMulti = 1;
    /// Width of the cushion ribbon along the path's axis, world units.
    float borderWidth = 0.32f;
    std::vector<std::unique_ptr<ZELQBezier::PathNode>> multiPathNodes;
    float multiPathDistance = 0.0f;
    /// The same nodes grouped by curve.
    std::vector<std::vector<ZELQBezier::PathNode*>> multiPlanePathNodes;
    std::vector<glm::vec3> baseVertices;
    std::vector<glm::vec3> planeVertices;
    std::vector<int32_t> planeTriangles;
    /// The cushion ribbon.
    TableMesh generateMesh;
    /// The playing surface.
    TableMesh planeMesh;

    /// Drawing only: flat bands outside the cushion line seen from above (the upright ribbon is
    /// edge-on to the table camera): the cushion's top and, beyond it, the rail.
    float cushionTopWidth = 0.03f;
    float railWidth = 0.09f;
    TableMesh cushionTopMesh;
    TableMesh railMesh;
    /// A flat band of `width` on the outer side of the closed line through `points`, from
    /// `offset` to `offset + width` away from it; zero-length steps are skipped.
    static TableMesh BuildOuterBand(const std::vector<glm::vec3>& points, float offset, float width);

    /// Called with the meshes whenever they are rebuilt (colliders and drawing attach here).
    std::function<void(TableBorderGenerator&)> onMeshesBuilt;

    // Built as soon as the table wakes, so placement casts find the colliders before the first
    // frame; Start only fills in for a generator that had no path then.
    void Awake() override {
        if (bezierPath) GeneratePathByMeshInPlayMode();
    }
    void Start() override {
        if (generateMesh.empty()) GeneratePathByMeshInPlayMode();
    }

    /// Takes another path and rebuilds; the current path changes nothing.
    void GeneratePath(ZELQBezier::BezierPathNormal* path);
    /// Builds both meshes; false (after an error line) when the path is missing or too short.
    bool GeneratePathByMeshInPlayMode();
    bool GeneratePathByMesh() { return GeneratePathByMeshInPlayMode(); }
    /// Drops the meshes and forgets the path.
    void ResetGeneratorInPlayMode();
    /// Builds the node lists.
    void SetPath(int multi);
    void SetPathInPlayMode() { SetPathMesh(); }
    /// Builds the cushion mesh from the nodes.
    void SetPathMesh();

    void calculateVertices();
    void setMesh();
    void calculatePlaneVertices();
    void SetPlaneMesh();
};
