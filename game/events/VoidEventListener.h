// Listener component for a void channel; wire its responses on the scene object.
#pragma once

#include "game/events/EventListener.h"
#include "game/events/VoidEventChannelSO.h"

class VoidEventListener : public EventListener<VoidEventChannelSO> {};
