// Listener component for a int channel; wire its responses on the scene object.
#pragma once

#include "game/events/EventListener.h"
#include "game/events/IntEventChannelSO.h"

class IntEventListener : public EventListener<IntEventChannelSO, int32_t> {};
