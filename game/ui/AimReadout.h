// The precise aim's readout: the cue's heading in degrees, to a tenth, on a small plate above
// the fine-rotation wheel while the player turns it (and a moment after). Shown only while the
// wheel is notched; the in-level display builds it beside the wheel.
#pragma once

#include <string>

#include "engine/core/Component.h"

class DragRotate;
class GameObject;
class Text;

class AimReadout : public Component {
public:
    DragRotate* wheel = nullptr;
    Text* label = nullptr;
    /// The plate shown and hidden with the readout (the label's parent).
    GameObject* plate = nullptr;
    /// Seconds the readout stays after the wheel last turned the cue.
    float holdSeconds = 1.0f;

    void LateUpdate() override;

    /// A heading as the readout writes it: [0, 360) with one decimal and a degree sign.
    static std::string Format(float degrees);
};
