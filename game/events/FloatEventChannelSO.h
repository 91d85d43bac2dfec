// Channel carrying a float (slider values, drag distances).
#pragma once

#include "game/events/EventChannelSO.h"

class FloatEventChannelSO : public EventChannelSO<float> {};
