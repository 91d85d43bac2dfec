// Names of the level controller's event channels (EventChannelAssets) that the displays listen to.
// The composer makes the channels under these names; the level controller raises them and the
// in-level screen and the tests subscribe by the same names.
#pragma once

struct GameChannels {
    static const char* const inGameItemShow;
    static const char* const cueRestChange;
    static const char* const cueCompleteChange;
};
