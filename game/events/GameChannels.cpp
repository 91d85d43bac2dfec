/*
 * Defines the channel name strings once for raisers and subscribers alike.
 */
#include "game/events/GameChannels.h"

const char* const GameChannels::inGameItemShow = "InGameItemShow";
const char* const GameChannels::cueRestChange = "CueRestChange";
const char* const GameChannels::cueCompleteChange = "CueCompleteChange";
