// The spin of a flying coin: it turns its picture about the vertical axis by narrowing it, at
// `speed` turns per second. The reward animations slow it down as the coin settles.
#pragma once

#include "engine/core/Component.h"

class Transform;

class CoinSpin : public Component {
public:
    /// Turns per second; 0 holds the coin where it is.
    float speed = 1.0f;
    /// The picture that narrows; the first child when unset.
    Transform* image = nullptr;

    void Update() override;
    /// The turn so far, in turns (whole numbers face the viewer).
    float phase() const { return turns; }

private:
    float turns = 0.0f;
};
