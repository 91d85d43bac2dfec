// One straight run of a captured ball's scripted fall inside a pocket.
#pragma once

#include <glm/glm.hpp>

struct PocketBallStatus {
    glm::vec3 start_pos{0.0f};
    glm::vec3 end_pos{0.0f};
    /// Seconds the run takes.
    float duration = 0.0f;
};
