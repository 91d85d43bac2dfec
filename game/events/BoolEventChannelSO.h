// Channel carrying a flag (the in-level controls shown or hidden).
#pragma once

#include "game/events/EventChannelSO.h"

class BoolEventChannelSO : public EventChannelSO<bool> {};
