/*
 * Turns a cushion path into meshes in a fixed order: SetPath samples the curves into linked nodes,
 * and the ribbon, the surface fan and the two outer bands are then built from those nodes. The
 * node lists are shared state, so SetPath must run before any of the other steps, and
 * calculatePlaneVertices before SetPlaneMesh. The onMeshesBuilt callback comes last, when all four
 * meshes belong to the same path.
 */
#include "game/table/TableBorderGenerator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using ZELQBezier::PathNode;

void TableBorderGenerator::GeneratePath(ZELQBezier::BezierPathNormal* path) {
    if (path == bezierPath) return;
    // The reset also nulls bezierPath, so the new path has to be assigned after it. Passing null
    // while a path is held therefore leaves the meshes empty, and the build below stops with its
    // error line.
    ResetGeneratorInPlayMode();
    bezierPath = path;
    GeneratePathByMeshInPlayMode();
}

void TableBorderGenerator::ResetGeneratorInPlayMode() {
    generateMesh.Clear();
    planeMesh.Clear();
    cushionTopMesh.Clear();
    railMesh.Clear();
    bezierPath = nullptr;
}

// Both checks come before anything is touched, so a refused build leaves the earlier nodes and
// meshes as they were.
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
    std::vector<glm::vec3> line;
    for (const auto& node : multiPathNodes) line.push_back(node->Position);
    cushionTopMesh = BuildOuterBand(line, 0.0f, cushionTopWidth);
    // The rail starts where the cushion top ends: with the default widths the top covers 0 to 0.03
    // and the rail 0.03 to 0.12 from the line.
    railMesh = BuildOuterBand(line, cushionTopWidth, railWidth);
    if (onMeshesBuilt) onMeshesBuilt(*this);
    return true;
}

// multiPathNodes owns the nodes and multiPlanePathNodes holds plain pointers to the same ones, so
// the two lists must be cleared and refilled together. Indices and links run on across curve
// borders, as if the line were one curve.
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
                // A node's start distance is the length of the line before it, so it is set before
                // this node's own step is added to the total.
                prev->SetStartDis(multiPathDistance);
                multiPathDistance += prev->NextDistance2D;
            }
            curveNodes.push_back(node.get());
            multiPathNodes.push_back(std::move(node));
        }
        multiPlanePathNodes.push_back(std::move(curveNodes));
    }
    // The last node has no successor, so the loop never reached it; its start distance is the
    // whole length, without the closing step back to the first node.
    if (!multiPathNodes.empty()) multiPathNodes.back()->SetStartDis(multiPathDistance);
    Log::Info("set path count {}", multiPathNodes.size());
}

void TableBorderGenerator::SetPathMesh() {
    calculateVertices();
    setMesh();
}

// Node i yields vertex 2i on the lower side of the axis and 2i + 1 on the upper side, an order
// setMesh relies on. With a width of 0.32 they lie 0.16 to either side of the node.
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
    // Each step joins one vertex pair to the next with two triangles. Four nodes give v = 8: j =
    // 0, 2, 4 make six triangles and the closing pair two more, 24 indices in all, which is the v
    // * 3 reserved above.
    for (int j = 0; j < v - 2; j += 2) {
        t.insert(t.end(), {j, j + 1, j + 2});
        t.insert(t.end(), {j + 3, j + 2, j + 1});
    }
    // The ribbon closes the line: the last pair joins the first.
    t.insert(t.end(), {v - 2, v - 1, 0});
    t.insert(t.end(), {1, 0, v - 1});
    Log::Info("trangles length: {}", v * 3);
}

// Builds a fan around the object's position, which is vertex 0; vertex 1 is the first node of the
// first curve. Throughout the loop c is the index of the last rim vertex so far, from which the
// next curve is joined on.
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
        // Node m of this curve gets index g + m. With c = 1 and four nodes the curve takes
        // vertices 2 to 5, and c moves on to 5.
        const int g = c + 1;
        planeVertices.push_back(first);
        tri(0, c, g);
        int h = g;
        if (s == 2) {
            planeVertices.push_back(nodes[1]->Position);
            tri(0, g, c + 2);
            h = c + 2;
        } else if (s >= 3) {
            // Finds on which side of the chord the curve's second node lies, using the part of the
            // centre direction that is square to the chord. With the chord from (0,0,0) to (2,0,0)
            // and the centre at (1,0,3), across is (0,0,3); a second node at (1,0,-0.5) gives r =
            // -1.5, so the curve bulges away. A chord of zero length can't be divided by, so
            // toCentre is used whole.
            glm::vec3 chord = nodes[s - 1]->Position - first;
            float len = glm::length(chord);
            glm::vec3 toCentre = centre - first;
            glm::vec3 across =
                len > 0.0f ? toCentre - chord / len * glm::dot(toCentre, chord / len) : toCentre;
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
                // For c = 1 and four nodes this makes (2,3,4) and (2,4,5), and the triangle after
                // the loop, (0,2,5), ties the chord to the centre.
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

// When calculatePlaneVertices gave up, both lists are empty and so is the surface.
void TableBorderGenerator::SetPlaneMesh() {
    planeMesh.vertices = planeVertices;
    planeMesh.triangles = planeTriangles;
}

TableMesh TableBorderGenerator::BuildOuterBand(const std::vector<glm::vec3>& points, float offset,
                                               float width) {
    TableMesh band;
    // The ring holds the points without repeats, including a last point equal to the first,
    // because a zero-length edge has no direction to normalise. Fewer than three distinct points
    // give an empty band.
    std::vector<glm::vec3> ring;
    for (const glm::vec3& p : points)
        if (ring.empty() || glm::length(p - ring.back()) > 1e-6f) ring.push_back(p);
    while (ring.size() > 1 && glm::length(ring.front() - ring.back()) <= 1e-6f) ring.pop_back();
    const size_t n = ring.size();
    if (n < 3) return band;
    // The playing area lies on the right of the line, so the outer side is edge × up.
    auto outward = [](const glm::vec3& a, const glm::vec3& b) {
        // An edge running along +x gets +z as its outer side.
        glm::vec3 d = b - a;
        return glm::normalize(glm::vec3(-d.z, 0.0f, d.x));
    };
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3& prev = ring[(i + n - 1) % n];
        const glm::vec3& here = ring[i];
        const glm::vec3& next = ring[(i + 1) % n];
        glm::vec3 n1 = outward(prev, here), n2 = outward(here, next);
        glm::vec3 miter = n1 + n2;
        float ml = glm::length(miter);
        // At a square corner the miter is at 45 degrees to both normals, so the offset is
        // stretched by about 1.41; the cap limits that to about 2.94. Where the line doubles back
        // the normals cancel out, and the next edge's normal stands in.
        miter = ml > 1e-6f ? miter / ml : n2;
        // Keeps the corner at the band's width from both edges, capped so sharp turns stay tidy.
        float scale = 1.0f / std::max(glm::dot(miter, n2), 0.34f);
        band.vertices.push_back(here + miter * (offset * scale));
        band.vertices.push_back(here + miter * ((offset + width) * scale));
    }
    const int v = static_cast<int>(band.vertices.size());
    for (int j = 0; j < v; j += 2) {
        // The modulo closes the band: with v = 8 and j = 6 the last pair 6, 7 joins 0, 1.
        int a = j, b = j + 1, c = (j + 2) % v, d = (j + 3) % v;
        band.triangles.insert(band.triangles.end(), {a, c, b, b, c, d});
    }
    return band;
}
