// Plays the AudioCue of its object when a collider whose object carries the tag _tagToDetect
// enters the object's trigger volume.
#pragma once

#include <string>

#include "engine/core/Component.h"

class AudioCueOnEnter : public Component {
public:
    std::string _tagToDetect = "Player";

    void OnTriggerEnter(Collider& other) override;
};
