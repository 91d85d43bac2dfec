// Listener component for a 3-vector channel; wire its responses on the scene object.
#pragma once

#include "game/events/EventListener.h"
#include "game/events/Vector3EventChannelSO.h"

class Vector3EventListener : public EventListener<Vector3EventChannelSO, glm::vec3> {};
