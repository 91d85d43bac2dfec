/*
 * Samples the child groups into a chain of world-space nodes, then answers distance queries on it.
 * Awake gathers the groups before it builds the nodes, and lookups need both steps done. A lookup
 * first finds the node at or before the distance, then lets that node interpolate along its
 * segment. The virtual distance getters decide which measure the running distances use, so
 * building and searching agree.
 */
#include "game/table/BezierPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace ZELQBezier {

void BezierPath::Awake() {
    CollectGroups();
    RecalculateDrawPoints();
}

void BezierPath::CollectGroups() {
    BezierGroups.clear();
    for (Transform* child : transform().Children()) {
        BezierGroup* g = child->gameObject().GetComponent<BezierGroup>();
        if (!g) {
            // A child without a curve is left out rather than kept as a hole in the list.
            Log::Error("BezierGroup Not Get Yet!!!");
            continue;
        }
        BezierGroups.push_back(g);
    }
}

std::unique_ptr<PathNode> BezierPath::GeneratePathNode(int index, const glm::vec3& pos) const {
    return std::make_unique<PathNode>(index, pos, nodeAxis());
}

void BezierPath::RecalculateDrawPoints() {
    if (BezierGroups.empty()) return;
    // Destroys the old nodes, so pointers to them from before a rebuild must not be kept.
    PathNodes.clear();
    PathDistance = 0.0f;
    PathActualDistance = 0.0f;
    int index = 0;
    for (BezierGroup* group : BezierGroups) {
        // A group is sampled here only if its list is still empty; existing samples are reused.
        if (group->PathPosLst().empty()) group->RecalculateDrawPoints();
        for (const glm::vec3& local : group->PathPosLst()) {
            auto node = GeneratePathNode(index++, group->transform().TransformPoint(local));
            if (!PathNodes.empty()) {
                PathNode* prev = PathNodes.back().get();
                // Linking fills in the segment lengths, so it must come before getNextDistance
                // reads them.
                prev->SetNextNode(node.get());
                node->SetPreNode(prev);
                // The start is stored before this segment is added: segments of 2 and 3 give
                // starts 0, 2 and, after the loop, 5.
                prev->SetStartDis(PathDistance);
                PathDistance += getNextDistance(*prev);
                PathActualDistance += prev->NextDistance;
            }
            PathNodes.push_back(std::move(node));
        }
    }
    if (PathNodes.empty()) return;
    PathNodes.back()->SetStartDis(PathDistance);
    nodeSpaceAround = PathDistance / static_cast<float>(PathNodes.size());
}

int BezierPath::GetChangedIndexByDistance(float aimDistance, int index) const {
    const int n = static_cast<int>(PathNodes.size());
    if (n == 0) return -1;
    if (aimDistance <= 0.0f) return 0;
    if (aimDistance >= PathDistance) return n - 1;
    int i = std::clamp(index, 0, n - 1);
    const PathNode& from = *PathNodes[i];
    float diff = aimDistance - from.StartDistance;
    float step = (diff >= 0.0f ? getNextDistance(from) : getPreDistance(from)) + nodeSpaceAround;
    if (step > 0.0f) {
        // The step is about two node spacings, hence the doubling. With 11 nodes 1 apart, aiming
        // at 5.5 from node 0 gives 5.5 / 1.909, cut to 2, so a jump to node 4; the walk below then
        // reaches node 5.
        double jump = std::trunc(static_cast<double>(diff) / step) * 2.0;
        // Clamped while still a double, because converting an out-of-range value to int is
        // undefined.
        jump = std::clamp(jump, -static_cast<double>(n), static_cast<double>(n));
        i = std::clamp(i + static_cast<int>(jump), 0, n - 1);
    }
    // Enough steps to reach the farther end of the list, so a poor guess still ends at the right
    // node.
    const int limit = std::max(i, n - 1 - i) + 1;
    for (int s = 0; s < limit; ++s) {
        if (PathNodes[i]->StartDistance > aimDistance) {
            if (i == 0) break;
            --i;
        } else if (i + 1 < n && PathNodes[i + 1]->StartDistance <= aimDistance) {
            // Equal starts also move on, so a repeated point yields its last copy: starts 0, 2, 2,
            // 5 with aim 2 give node 2.
            ++i;
        } else {
            break;
        }
    }
    return i;
}

BezierPathPosition BezierPath::GetBezierPathPosition(float aimDistance, int index) const {
    BezierPathPosition out;
    int i = GetChangedIndexByDistance(aimDistance, index);
    out.SetStartDistance(aimDistance);
    out.SetRelatedNodeIndex(i);
    if (i < 0) return out;
    out.SetPosition(PathNodes[i]->Lerp(aimDistance));
    out.SetTargetPosition(PathNodes[i]->AimPos);
    return out;
}

glm::vec3 BezierPath::GetLerpPositionByNodeIndex(int nodeIndex, float startDistance) const {
    if (nodeIndex < 0 || nodeIndex >= PathLength()) return glm::vec3(0.0f);
    return PathNodes[nodeIndex]->Lerp(startDistance);
}

glm::vec3 BezierPath::GetAimPostionByNodeIndex(int nodeIndex) const {
    if (nodeIndex < 0 || nodeIndex >= PathLength()) return glm::vec3(0.0f);
    return PathNodes[nodeIndex]->AimPos;
}

}  // namespace ZELQBezier
