// A point found on a path by distance: the distance asked, the node it falls after, the point
// itself and where the path heads from there.
#pragma once

#include <glm/glm.hpp>

namespace ZELQBezier {

struct BezierPathPosition {
    float StartDistance = 0.0f;
    int RelatedNodeIndex = -1;
    glm::vec3 Position{0.0f};
    glm::vec3 TargetPosition{0.0f};

    void SetStartDistance(float d) { StartDistance = d; }
    void SetRelatedNodeIndex(int i) { RelatedNodeIndex = i; }
    void SetPosition(const glm::vec3& p) { Position = p; }
    void SetTargetPosition(const glm::vec3& p) { TargetPosition = p; }
};

}  // namespace ZELQBezier
