// Listener component for a float channel; wire its responses on the scene object.
#pragma once

#include "game/events/EventListener.h"
#include "game/events/FloatEventChannelSO.h"

class FloatEventListener : public EventListener<FloatEventChannelSO, float> {};
