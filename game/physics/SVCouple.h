// Results of the closed-form motion routines of GamePhysics: a position-like quantity S and its
// rate V after some whole number of fixed steps.
#pragma once

#include <glm/vec3.hpp>

namespace ZELQ {

/// A scalar pair: S (an angle or a distance) and V (its rate per second).
struct SVCouple {
    float S = 0.0f;
    float V = 0.0f;
};

/// The vector pair: S (a position or Euler angles) and V (a velocity or angular velocity).
struct SVCoupleVector3 {
    glm::vec3 S{0.0f};
    glm::vec3 V{0.0f};
};

}  // namespace ZELQ
