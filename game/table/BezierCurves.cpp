/*
 * Samples a chain of cubic curves into one list of points, leaving the formula for a single point
 * to BezierUtils. The transform variant collects world positions first and then follows the same
 * path.
 */
#include "game/table/BezierCurves.h"

#include "engine/core/Transform.h"
#include "game/table/BezierUtils.h"

namespace ZELQBezier {

std::vector<glm::vec3> BezierCurves::GetDrawingPoints(const std::vector<glm::vec3>& controlPoints,
                                                      int segmentsPerCurve) {
    std::vector<glm::vec3> out;
    if (controlPoints.size() < 4 || segmentsPerCurve <= 0) return out;
    // Steps of three make each curve start at the previous one's end: 7 control points give two
    // curves, and 20 segments each give 41 samples. Trailing points that do not complete a curve
    // are ignored.
    for (size_t i = 0; i + 3 < controlPoints.size(); i += 3) {
        const glm::vec3 &p0 = controlPoints[i], &p1 = controlPoints[i + 1], &p2 = controlPoints[i + 2],
                        &p3 = controlPoints[i + 3];
        if (i == 0) out.push_back(CalculateBezierPoint(0.0f, p0, p1, p2, p3));
        for (int j = 1; j <= segmentsPerCurve; ++j)
            out.push_back(CalculateBezierPoint(static_cast<float>(j) / static_cast<float>(segmentsPerCurve),
                                               p0, p1, p2, p3));
    }
    return out;
}

std::vector<glm::vec3> BezierCurves::GetDrawingTransPoints(const std::vector<Transform*>& controlPoints,
                                                           int segmentsPerCurve) {
    std::vector<glm::vec3> points;
    // A null entry is dropped, not replaced, so the points after it move up and take other roles
    // in the curves.
    for (Transform* t : controlPoints)
        if (t) points.push_back(t->position());
    return GetDrawingPoints(points, segmentsPerCurve);
}

glm::vec3 BezierCurves::CalculateBezierPoint(float t, const glm::vec3& p0, const glm::vec3& p1,
                                             const glm::vec3& p2, const glm::vec3& p3) {
    return BezierUtils::CalculateThreePowerBezierPoint(t, p0, p1, p2, p3);
}

}  // namespace ZELQBezier
