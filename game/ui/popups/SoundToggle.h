// A two-state switch with a sliding knob: the knob sits `changeX` right of the centre when on and
// as far left when off, and the track's on part (from the left) and off part (from the right) meet
// under it. The settings popup sets it; pressing it is the popup's to handle.
#pragma once

#include "engine/core/Component.h"

class Image;
class RectTransform;

class SoundToggle : public Component {
public:
    bool isOn = false;
    RectTransform* toggleTrans = nullptr;
    Image* enableImage = nullptr;
    Image* disableImage = nullptr;
    /// Canvas units from the centre to the knob.
    float changeX = 60.0f;
    /// Seconds the knob takes to slide.
    float duration = 0.15f;
    float width = 0.0f;
    float halfWidth = 0.0f;

    /// Puts the knob at once where `on` says.
    void Init(bool on);
    /// Slides the knob to `on`; nothing when it is there already.
    void Set(bool on);

private:
    void fill();
};
