// Listener component for a string channel; wire its responses on the scene object.
#pragma once

#include "game/events/EventListener.h"
#include "game/events/StringEventChannelSO.h"

class StringEventListener : public EventListener<StringEventChannelSO, const std::string&> {};
