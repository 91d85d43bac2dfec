// Channel carrying a point (x, y, z): the hit point on the cue ball.
#pragma once

#include <glm/vec3.hpp>

#include "game/events/EventChannelSO.h"

class Vector3EventChannelSO : public EventChannelSO<glm::vec3> {};
