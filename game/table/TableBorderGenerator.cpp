#include "game/table/TableBorderGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using ZELQBezier::PathNode;

void TableBorderGenerator::GeneratePath(ZELQBezier::BezierPathNormal* path) {
    if (path == bezierPath) return;
    ResetGeneratorInPlayMode();
    bezierPath = path;
    GeneratePathByMeshInPlayMode();
}

void TableBorderGenerator::ResetGeneratorInPlayMode() {
    generateMesh.Clear();
    planeMesh.Clear();
    bezierPath = nullptr;
}

bool TableBorderGenerator::GeneratePathByMeshInPlayMode() {
    if (!bezierPath) {
        Log::Error("No Path To Generate");
        return false;
    }
    if (bezierPath->BezierGroups.size() < 3) {
        Log::Error("Path Nodes Count Not Enough(At Least 3)");
        return false;
    }
    Log::Info("GeneratePathByMesh");
    SetPath(pointMulti);
    SetPathMesh();
    calculatePlaneVertices();
    SetPlaneMesh();
    if (onMeshesBuilt) onMeshesBuilt(*this);
    return true;
}

void TableBorderGenerator::SetPath(int multi) {
    multiPathNodes.clear();
    multiPlanePathNodes.clear();
    multiPathDistance = 0.0f;
    int index = 0;
    for (ZELQBezier::BezierGroup* group : bezierPath->BezierGroups) {
        std::vector<PathNode*> curveNodes;
        for (const glm::vec3& local : group->GetCustomDrawPoints(multi)) {
            auto node = std::make_unique<PathNode>(index++, group->transform().TransformPoint(local),
                                                   ZELQBezier::AxisType::None);
            if (!multiPathNodes.empty()) {
                PathNode* prev = multiPathNodes.back().get();
                prev->SetNextNode(node.get());
                node->SetPreNode(prev);
                prev->SetStartDis(multiPathDistance);
                multiPathDistance += prev->NextDistance2D;
            }
            curveNodes.push_back(node.get());
            multiPathNodes.push_back(std::move(node));
        }
        multiPlanePathNodes.push_back(std::move(curveNodes));
    }
    if (!multiPathNodes.empty()) multiPathNodes.back()->SetStartDis(multiPathDistance);
    Log::Info("set path count {}", multiPathNodes.size());
}

void TableBorderGenerator::SetPathMesh() {
    calculateVertices();
    setMesh();
}

void TableBorderGenerator::calculateVertices() {
    glm::vec3 n = bezierPath ? bezierPath->Axis().Normal() : glm::vec3(0, 1, 0);
    glm::vec3 half = n * (borderWidth / 2.0f);
    baseVertices.clear();
    baseVertices.reserve(multiPathNodes.size() * 2);
    for (const auto& node : multiPathNodes) {
        baseVertices.push_back(node->Position - half);
        baseVertices.push_back(node->Position + half);
    }
}

void TableBorderGenerator::setMesh() {
    generateMesh.Clear();
    generateMesh.vertices = baseVertices;
    const int v = static_cast<int>(baseVertices.size());
    Log::Info("vertices length: {}", v);
    if (v < 4) return;
    auto& t = generateMesh.triangles;
    t.reserve(static_cast<size_t>(v) * 3);
    for (int j = 0; j < v - 2; j += 2) {
        t.insert(t.end(), {j, j + 1, j + 2});
        t.insert(t.end(), {j + 3, j + 2, j + 1});
    }
    // The ribbon closes the line: the last pair joins the first.
    t.insert(t.end(), {v - 2, v - 1, 0});
    t.insert(t.end(), {1, 0, v - 1});
    Log::Info("trangles length: {}", v * 3);
}

void TableBorderGenerator::calculatePlaneVertices() {
    planeVertices.clear();
    planeTriangles.clear();
    if (multiPlanePathNodes.empty() || multiPlanePathNodes[0].empty()) {
        Log::Error("path index 0 has no path node, please check it !!!");
        return;
    }
    const glm::vec3 centre = transform().position();
    planeVertices.push_back(centre);
    planeVertices.push_back(multiPlanePathNodes[0][0]->Position);
    auto tri = [this](int a, int b, int c) { planeTriangles.insert(planeTriangles.end(), {a, b, c}); };
    int c = 1;
    for (size_t k = 1; k < multiPlanePathNodes.size(); ++k) {
        const auto& nodes = multiPlanePathNodes[k];
        const int s = static_cast<int>(nodes.size());
        if (s == 0) {
            // Nothing to add; the fan skips the empty curve.
            Log::Error("path index {} has no path node, please check it !!!", k);
            continue;
        }
        const glm::vec3 first = nodes[0]->Position;
        const int g = c + 1;
        planeVertices.push_back(first);
        tri(0, c, g);
        int h = g;
        if (s == 2) {
            planeVertices.push_back(nodes[1]->Position);
            tri(0, g, c + 2);
            h = c + 2;
        } else if (s >= 3) {
            glm::vec3 chord = nodes[s - 1]->Position - first;
            float len = glm::length(chord);
            glm::vec3 toCentre = centre - first;
            glm::vec3 across = len > 0.0f ? toCentre - chord / len * glm::dot(toCentre, chord / len) : toCentre;
            float r = glm::dot(nodes[1]->Position - first, across);
            if (r >= 0.0f) {
                // The curve bends towards the centre: the centre sees all of it.
                for (int m = 1; m < s; ++m) {
                    planeVertices.push_back(nodes[m]->Position);
                    tri(0, c + m, c + m + 1);
                }
            } else {
                // The curve bulges away: fan from its first node, then close to the centre.
                planeVertices.push_back(nodes[1]->Position);
                for (int m = 2; m < s; ++m) {
                    planeVertices.push_back(nodes[m]->Position);
                    tri(g, c + m, c + m + 1);
                }
                tri(0, g, c + s);
            }
            h = c + s;
        }
        c = h;
    }
    tri(0, c, 1);
}

void TableBorderGenerator::SetPlaneMesh() {
    planeMesh.vertices = planeVertices;
    planeMesh.triangles = planeTriangles;
}
