/*
 * Flattens a vector along the path's axis, leaving the two components of the plane across it; both
 * variants of an axis clear the same component, and None clears nothing.
 */
#include "game/table/BezierPathNormal.h"

namespace ZELQBezier {

glm::vec3 BezierPathNormal::resetNormal(glm::vec3 position) const {
    switch (axisNormal.Type) {
        case AxisType::X:
        case AxisType::XR:
            position.x = 0.0f;
            break;
        case AxisType::Y:
        case AxisType::YR:
            position.y = 0.0f;
            break;
        case AxisType::Z:
        case AxisType::ZR:
            position.z = 0.0f;
            break;
        case AxisType::None:
            break;
    }
    return position;
}

}  // namespace ZELQBezier
