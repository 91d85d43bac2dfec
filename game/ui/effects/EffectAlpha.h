// Fades a table effect as a whole, the way a canvas group fades an interface panel: every picture
// under the object keeps its own alpha, multiplied by the group's. The effects' clips fade
// through it.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

class SpriteRenderer;

class EffectAlpha : public Component {
public:
    /// The group's alpha, 0..1; the pictures' own alphas are read the first time.
    void SetAlpha(float alpha);
    float alpha() const { return value; }
    /// A tween of the group's alpha from `from` to `to`, linked to the object.
    Tween Fade(float from, float to, float seconds);

private:
    void collect();

    std::vector<std::pair<WeakRef<SpriteRenderer>, float>> parts;
    bool collected = false;
    float value = 1.0f;
};
