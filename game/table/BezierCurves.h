// Sampling of a chain of cubic curves that share end points (control points 0-3, 3-6, ...):
// the chain's first point once, then `segmentsPerCurve` points per curve. A general tool kept
// beside the group sampler; the cushion line is sampled per group instead.
#pragma once

#include <glm/glm.hpp>
#include <vector>

class Transform;

namespace ZELQBezier {

class BezierCurves {
public:
    static std::vector<glm::vec3> GetDrawingPoints(const std::vector<glm::vec3>& controlPoints,
                                                   int segmentsPerCurve);
    static std::vector<glm::vec3> GetDrawingTransPoints(const std::vector<Transform*>& controlPoints,
                                                        int segmentsPerCurve);
    static glm::vec3 CalculateBezierPoint(float t, const glm::vec3& p0, const glm::vec3& p1,
                                          const glm::vec3& p2, const glm::vec3& p3);
};

}  // namespace ZELQBezier
