// Relays the marked frames of an animation clip to whoever listens (a screen waiting for its
// entry animation, a reward box opening).
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

class AnimationAction : public Component {
public:
    DelegateList<> AnimationEnd;
    DelegateList<int32_t> IntAnimationEnd;

    void OnAnimationEnd() {
        if (AnimationEnd) AnimationEnd.Invoke();
    }
    void OnIntAnimationEnd(int32_t number) {
        if (IntAnimationEnd) IntAnimationEnd.Invoke(number);
    }
};
