#include "game/ui/effects/EffectAlpha.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void EffectAlpha::collect() {
    if (collected) return;
    collected = true;
    for (SpriteRenderer* sr : gameObject().GetComponentsInChildren<SpriteRenderer>(true))
        parts.emplace_back(WeakRef<SpriteRenderer>(sr), sr->color.a);
}

void EffectAlpha::SetAlpha(float alpha) {
    collect();
    value = std::clamp(alpha, 0.0f, 1.0f);
    for (auto& [part, base] : parts)
        if (SpriteRenderer* sr = part.Get()) sr->color.a = base * value;
}

Tween EffectAlpha::Fade(float from, float to, float seconds) {
    WeakRef<EffectAlpha> self(this);
    return Tween::Value(from, to, seconds,
                        [self](float a) {
                            if (EffectAlpha* group = self.Get()) group->SetAlpha(a);
                        })
        .SetLink(gameObject());
}
