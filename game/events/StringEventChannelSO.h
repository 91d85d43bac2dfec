// Channel carrying a text.
#pragma once

#include <string>

#include "game/events/EventChannelSO.h"

class StringEventChannelSO : public EventChannelSO<const std::string&> {};
