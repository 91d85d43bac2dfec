// Channel carrying a 32-bit integer (prop ids, cue skin ids, coins added).
#pragma once

#include <cstdint>

#include "game/events/EventChannelSO.h"

class IntEventChannelSO : public EventChannelSO<int32_t> {};
