// Listener component for a bool channel; wire its responses on the scene object.
#pragma once

#include "game/events/BoolEventChannelSO.h"
#include "game/events/EventListener.h"

class BoolEventListener : public EventListener<BoolEventChannelSO, bool> {};
