// One Bezier curve of a path, placed as a scene component: its control points in the object's
// local space and the points sampled from them. A path (BezierPath) collects the groups of its
// children in order; the border generator resamples them at a finer rate.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace ZELQBezier {

class BezierGroup : public Component {
public:
    struct ControlPoint {
        glm::vec3 position{0.0f};
        /// Carried with the point; sampling ignores it.
        float roll = 0.0f;
        glm::vec4 AsVector4() const { return {position, roll}; }
        static ControlPoint FromVector4(const glm::vec4& v) { return {glm::vec3(v), v.w}; }
    };
    /// Colours the curve is drawn with in tools.
    struct Appearance {
        glm::vec4 pointColor{0, 0, 1, 1};
        glm::vec4 pathColor{0, 1, 0, 1};
        glm::vec4 controlColor{1, 0.92156863f, 0.015686275f, 1};
        float width = 0.2f;
    };

    /// Number of sample points of the curve.
    int SegmentsPerCurve = 20;
    std::vector<ControlPoint> m_Controlpoints;
    Appearance m_Appearance;

    /// The sampled points, local space.
    const std::vector<glm::vec3>& PathPosLst() const { return pathPosLst; }
    void SetPathPosLst(std::vector<glm::vec3> points) { pathPosLst = std::move(points); }

    /// Resamples PathPosLst with SegmentsPerCurve points.
    void RecalculateDrawPoints();
    void InvalidateDistanceCache() { RecalculateDrawPoints(); }
    void UpdateControlPoints() { RecalculateDrawPoints(); }
    /// A fresh sampling with `multi` × SegmentsPerCurve points; PathPosLst is left alone.
    std::vector<glm::vec3> GetCustomDrawPoints(int multi) const;
    /// World position of control point ⌊StandardizePos(pos)⌋ (the object's origin without any).
    glm::vec3 EvaluatePosition(float pos);
    float StandardizePos(float pos) const;
    float MinPos() const { return 0.0f; }
    float MaxPos() const;
    int PathLength() const { return static_cast<int>(pathPosLst.size()); }
    /// Tool reset: a four-point arch, resampled.
    void Reset();

private:
    std::vector<glm::vec3> sample(int n) const;
    std::vector<glm::vec3> pathPosLst;
};

}  // namespace ZELQBezier
