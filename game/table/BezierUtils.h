// Closed-form Bezier points and evenly parameterised sample lists. Used by curve groups to sample
// the cushion line and by reward flights for their arcs.
#pragma once

#include <glm/glm.hpp>
#include <vector>

class Transform;

namespace ZELQBezier {

class BezierUtils {
public:
    /// Straight line: (1 - t)·p0 + t·p1, t in [0, 1].
    static glm::vec3 CalculateLineBezierPoint(float t, const glm::vec3& p0, const glm::vec3& p1);
    /// Quadratic curve through three control points.
    static glm::vec3 CalculateCubicBezierPoint(float t, const glm::vec3& p0, const glm::vec3& p1,
                                               const glm::vec3& p2);
    static glm::vec3 CalculateCubicBezierPointPublic(float t, const glm::vec3& p0, const glm::vec3& p1,
                                                     const glm::vec3& p2);
    /// Cubic curve through four control points.
    static glm::vec3 CalculateThreePowerBezierPoint(float t, const glm::vec3& p0, const glm::vec3& p1,
                                                    const glm::vec3& p2, const glm::vec3& p3);
    /// Curve of any degree by repeated interpolation (de Casteljau); zero for an empty list.
    static glm::vec3 CalculateBezierPoint(const std::vector<glm::vec3>& pointLst, float t);
    /// The same over the world positions of scene objects.
    static glm::vec3 CalculateBezierPoint(const std::vector<Transform*>& transLst, float t);

    // Sample lists: `segmentNum` points, point i at t = i / (segmentNum - 1). One point is the
    // curve's start; zero or fewer points give an empty list.
    static std::vector<glm::vec3> GetLineBeizerList(const glm::vec3& startPoint, const glm::vec3& endPoint,
                                                    int segmentNum);
    static std::vector<glm::vec3> GetCubicBeizerList(int segmentNum, const glm::vec3& p0, const glm::vec3& p1,
                                                     const glm::vec3& p2);
    static std::vector<glm::vec3> GetThreePowerBeizerList(int segmentNum, const glm::vec3& p0,
                                                          const glm::vec3& p1, const glm::vec3& p2,
                                                          const glm::vec3& p3);
    static std::vector<glm::vec3> GetBeizerList(const std::vector<glm::vec3>& pointLst, int segmentNum);

    /// The parameter of sample i of n (0 for a single sample).
    static float SampleT(int i, int n) {
        return n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
    }
};

}  // namespace ZELQBezier
