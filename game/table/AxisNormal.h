// The axis a Bezier path measures its "normal" distances across: for the cushion line it is the
// vertical, so distances are taken in the table plane. Read by path nodes and the border mesh.
#pragma once

#include <glm/glm.hpp>

namespace ZELQBezier {

enum class AxisType { None = 0, X = 1, Y = 2, Z = 3, XR = 4, YR = 5, ZR = 6 };

struct AxisNormal {
    AxisType Type = AxisType::None;

    /// The unit axis (negated for the R kinds), or zero for None.
    glm::vec3 Normal() const {
        switch (Type) {
            case AxisType::X:
                return {1, 0, 0};
            case AxisType::Y:
                return {0, 1, 0};
            case AxisType::Z:
                return {0, 0, 1};
            case AxisType::XR:
                return {-1, 0, 0};
            case AxisType::YR:
                return {0, -1, 0};
            case AxisType::ZR:
                return {0, 0, -1};
            case AxisType::None:
                break;
        }
        return {0, 0, 0};
    }
};

}  // namespace ZELQBezier
