// Channel carrying news without a value.
#pragma once

#include "game/events/EventChannelSO.h"

class VoidEventChannelSO : public EventChannelSO<> {};
