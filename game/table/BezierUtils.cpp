/*
 * Evaluates Bezier curves at a parameter and samples them into point lists. The fixed-degree
 * functions use the expanded weights, while the general one interpolates repeatedly and takes any
 * number of control points. The list builders call these once per sample with the parameter from
 * SampleT, so points are even in parameter, not in distance along the curve. Nothing is stored
 * between calls.
 */
#include "game/table/BezierUtils.h"

#include "engine/core/Transform.h"

namespace ZELQBezier {

glm::vec3 BezierUtils::CalculateLineBezierPoint(float t, const glm::vec3& p0, const glm::vec3& p1) {
    float u = 1.0f - t;
    return u * p0 + t * p1;
}

glm::vec3 BezierUtils::CalculateCubicBezierPoint(float t, const glm::vec3& p0, const glm::vec3& p1,
                                                 const glm::vec3& p2) {
    float u = 1.0f - t;
    // The weights sum to 1; at t = 0.5 they are 0.25, 0.5 and 0.25.
    return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

glm::vec3 BezierUtils::CalculateCubicBezierPointPublic(float t, const glm::vec3& p0, const glm::vec3& p1,
                                                       const glm::vec3& p2) {
    return CalculateCubicBezierPoint(t, p0, p1, p2);
}

glm::vec3 BezierUtils::CalculateThreePowerBezierPoint(float t, const glm::vec3& p0, const glm::vec3& p1,
                                                      const glm::vec3& p2, const glm::vec3& p3) {
    float u = 1.0f - t;
    // At t = 0.5 the weights are 0.125, 0.375, 0.375 and 0.125, so the inner points pull three
    // times as hard as the ends.
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

glm::vec3 BezierUtils::CalculateBezierPoint(const std::vector<glm::vec3>& pointLst, float t) {
    if (pointLst.empty()) return glm::vec3(0.0f);
    // Works on a copy, since the passes below overwrite the points.
    std::vector<glm::vec3> work = pointLst;
    // Each pass leaves one point fewer. Writing in place works because work[i + 1] is read before
    // it is overwritten. At t = 0.5, values 0, 4, 4 become 2, 4 and then 3.
    for (size_t n = work.size(); n > 1; --n)
        for (size_t i = 0; i + 1 < n; ++i) work[i] = CalculateLineBezierPoint(t, work[i], work[i + 1]);
    return work[0];
}

// Null entries are skipped, which lowers the curve's degree instead of adding a point at the
// origin.
glm::vec3 BezierUtils::CalculateBezierPoint(const std::vector<Transform*>& transLst, float t) {
    std::vector<glm::vec3> points;
    points.reserve(transLst.size());
    for (Transform* tr : transLst)
        if (tr) points.push_back(tr->position());
    return CalculateBezierPoint(points, t);
}

std::vector<glm::vec3> BezierUtils::GetLineBeizerList(const glm::vec3& startPoint, const glm::vec3& endPoint,
                                                      int segmentNum) {
    std::vector<glm::vec3> out;
    // Both ends are included: five samples fall at t = 0, 0.25, 0.5, 0.75 and 1.
    for (int i = 0; i < segmentNum; ++i)
        out.push_back(CalculateLineBezierPoint(SampleT(i, segmentNum), startPoint, endPoint));
    return out;
}

std::vector<glm::vec3> BezierUtils::GetCubicBeizerList(int segmentNum, const glm::vec3& p0,
                                                       const glm::vec3& p1, const glm::vec3& p2) {
    std::vector<glm::vec3> out;
    for (int i = 0; i < segmentNum; ++i)
        out.push_back(CalculateCubicBezierPoint(SampleT(i, segmentNum), p0, p1, p2));
    return out;
}

std::vector<glm::vec3> BezierUtils::GetThreePowerBeizerList(int segmentNum, const glm::vec3& p0,
                                                            const glm::vec3& p1, const glm::vec3& p2,
                                                            const glm::vec3& p3) {
    std::vector<glm::vec3> out;
    for (int i = 0; i < segmentNum; ++i)
        out.push_back(CalculateThreePowerBezierPoint(SampleT(i, segmentNum), p0, p1, p2, p3));
    return out;
}

std::vector<glm::vec3> BezierUtils::GetBeizerList(const std::vector<glm::vec3>& pointLst, int segmentNum) {
    std::vector<glm::vec3> out;
    // Without this return, an empty control list would give segmentNum points at the origin.
    if (pointLst.empty()) return out;
    for (int i = 0; i < segmentNum; ++i)
        out.push_back(CalculateBezierPoint(pointLst, SampleT(i, segmentNum)));
    return out;
}

}  // namespace ZELQBezier
