// Channel carrying requests to play a sound: the cue, how to play it and where. The audio manager
// listens; a request nobody picks up is reported, since it means the sound player is missing.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Delegate.h"
#include "game/events/EventChannelBaseSO.h"

class AudioCueSO;
class AudioConfigurationSO;

class AudioCueEventChannelSO : public EventChannelBaseSO {
public:
    using Callback = Delegate<AudioCueSO*, AudioConfigurationSO*, glm::vec3>;

    /// Calls every subscriber with the request; logs a warning when there is none.
    /// `positionInSpace` is in world units.
    void RaiseEvent(AudioCueSO* audioCue, AudioConfigurationSO* audioConfiguration,
                    glm::vec3 positionInSpace);

    /// Subscribers, in subscription order.
    DelegateList<AudioCueSO*, AudioConfigurationSO*, glm::vec3> OnAudioCueRequested;
};
