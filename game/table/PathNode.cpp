/*
 * Links path samples to their neighbours and interpolates between them. Setting a link also stores
 * the segment's length under all three measures, so positions must be final before linking.
 */
#include "game/table/PathNode.h"

#include <algorithm>

namespace ZELQBezier {

namespace {
float length2D(const glm::vec3& d) { return std::sqrt(d.x * d.x + d.y * d.y); }
}  // namespace

PathNode::PathNode(int index, const glm::vec3& pos, AxisType type) : Position(pos), Index(index) {
    axisNormal.Type = type;
}

float PathNode::normalDistance(const glm::vec3& delta) const {
    glm::vec3 n = axisNormal.Normal();
    glm::vec3 d = delta;
    float nn = glm::dot(n, n);
    // Dividing by nn allows a normal of any length: delta (3, 5, 4) across (0, 1, 0) becomes (3,
    // 0, 4), length 5. A zero normal leaves delta whole.
    if (nn > 0.0f) d -= n * (glm::dot(d, n) / nn);
    return glm::length(d);
}

void PathNode::SetPreNode(PathNode* node) {
    preNode = node;
    if (!node) return;
    glm::vec3 d = node->Position - Position;
    PreDistance = glm::length(d);
    PreDistance2D = length2D(d);
    PreDistanceNormal = normalDistance(d);
    // Provisional aim for a chain's end; SetNextNode replaces it once a node follows.
    if (!nextNode) {
        glm::vec3 onward = Position - node->Position;
        float len = glm::length(onward);
        AimPos = Position + (len > 1e-5f ? onward / len : glm::vec3(0.0f));
    }
}

void PathNode::SetNextNode(PathNode* node) {
    nextNode = node;
    if (!node) return;
    glm::vec3 d = node->Position - Position;
    NextDistance = glm::length(d);
    NextDistance2D = length2D(d);
    NextDistanceNormal = normalDistance(d);
    AimPos = node->Position;
}

glm::vec3 PathNode::Lerp(float startDistance) const {
    // Joined groups repeat a point: a zero-length segment has nowhere to go.
    if (!nextNode || NextDistance <= 0.0f) return Position;
    // With start 2 and length 4, asking for 3 gives k = 0.25; distances outside the segment stop
    // at its ends.
    float k = std::clamp((startDistance - StartDistance) / NextDistance, 0.0f, 1.0f);
    return Position + (nextNode->Position - Position) * k;
}

}  // namespace ZELQBezier
