/*
 * Samples a curve by choosing the BezierUtils routine that fits the number of control points. The
 * same sampler fills the stored point list and produces the finer lists handed to callers. The
 * stored list does not follow edits to the control points by itself; it has to be recalculated.
 */
#include "game/table/BezierGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "game/table/BezierUtils.h"

namespace ZELQBezier {

std::vector<glm::vec3> BezierGroup::sample(int n) const {
    const auto& cp = m_Controlpoints;
    switch (cp.size()) {
        case 0:
            return {};
        case 1:
            return {cp[0].position};
        case 2:
            return BezierUtils::GetLineBeizerList(cp[0].position, cp[1].position, n);
        case 3:
            return BezierUtils::GetCubicBeizerList(n, cp[0].position, cp[1].position, cp[2].position);
        case 4:
            return BezierUtils::GetThreePowerBeizerList(n, cp[0].position, cp[1].position, cp[2].position,
                                                        cp[3].position);
        // Five or more points go to the general routine, which takes bare positions, so the rolls
        // are left behind.
        default: {
            std::vector<glm::vec3> points;
            for (const auto& c : cp) points.push_back(c.position);
            return BezierUtils::GetBeizerList(points, n);
        }
    }
}

void BezierGroup::RecalculateDrawPoints() {
    pathPosLst = sample(SegmentsPerCurve);
    // This only logs; the samples taken above stay in place.
    if (SegmentsPerCurve < static_cast<int>(m_Controlpoints.size()))
        Log::Error("bezier Group {} SegmentsPerCurve number less than Control Points", name());
}

std::vector<glm::vec3> BezierGroup::GetCustomDrawPoints(int multi) const {
    return sample(multi * SegmentsPerCurve);
}

float BezierGroup::StandardizePos(float pos) const {
    if (m_Controlpoints.size() < 2 || pos < 0.0f) return 0.0f;
    // With four control points the range is 0 to 3, so 7.5 becomes 3, while 2.6 stays and
    // EvaluatePosition floors it to point 2.
    return std::min(pos, static_cast<float>(m_Controlpoints.size() - 1));
}

float BezierGroup::MaxPos() const {
    return m_Controlpoints.empty() ? 0.0f : static_cast<float>(m_Controlpoints.size() - 1);
}

glm::vec3 BezierGroup::EvaluatePosition(float pos) {
    // Resampling here overwrites any list stored through SetPathPosLst.
    RecalculateDrawPoints();
    if (m_Controlpoints.empty()) return transform().position();
    size_t i = static_cast<size_t>(std::floor(StandardizePos(pos)));
    return transform().TransformPoint(m_Controlpoints[i].position);
}

void BezierGroup::Reset() {
    m_Controlpoints = {{{-1, 0, 0}, 0}, {{-1, 0, 1}, 0}, {{1, 0, 1}, 0}, {{1, 0, 0}, 0}};
    RecalculateDrawPoints();
}

}  // namespace ZELQBezier
