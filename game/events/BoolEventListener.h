// Listener component for a bool channel; wire its responses on the scene object.
#pragma once

#include "game/events/EventListener.h"
#include "game/events/BoolEventChannelSO.h"

class BoolEventListener : public EventListener<BoolEventChannelSO, bool> {};
