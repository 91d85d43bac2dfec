/*
 * Renders vectors and whole snapshots as log text; the nested braces take the digit count as an
 * argument, so (1, 2.5, 0) with 3 decimals gives "(1.000, 2.500, 0.000)".
 */
#include "game/physics/BillardPhysicsData.h"

#include <fmt/format.h>

namespace ZELQ {

std::string FormatVector(const glm::vec3& v, int decimals) {
    return fmt::format("({:.{}f}, {:.{}f}, {:.{}f})", v.x, decimals, v.y, decimals, v.z, decimals);
}

std::string BillardPhysicsData::ToString() const {
    return fmt::format("PhysicsData\n_position: {};\n_angular: {};\n_velocity: {};\n_angularVelocity: {};\n",
                       FormatVector(_position, 3), FormatVector(_angular, 3), FormatVector(_velocity, 3),
                       FormatVector(_angularVelocity, 3));
}

}  // namespace ZELQ
