/*
 * Paints a ray texture once in code, then builds a glow from two images: the rays on the root and
 * a soft dot at 60 percent of the size as its child. The animator sits on the root, so its looping
 * clip turns both together.
 */
#include "game/ui/RewardGlow.h"

#include <cmath>
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIKit.h"

namespace {

// Twelve soft rays fading outwards.
std::shared_ptr<Sprite> raysSprite() {
    // Kept after the first call, so every glow shares one texture and is sized by its element.
    static std::shared_ptr<Sprite> sprite;
    if (sprite) return sprite;
    constexpr int size = 256;
    auto tex = Texture::Create(size, size, {1, 1, 1, 0});
    tex->name = "reward_rays";
    tex->filter = Texture::Filter::Bilinear;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const glm::vec2 p(x + 0.5f - size * 0.5f, y + 0.5f - size * 0.5f);
            const float r = glm::length(p) / (size * 0.5f);
            if (r >= 1.0f) continue;
            const float a = std::atan2(p.y, p.x);
            // cos(6a) peaks every 60 degrees; its negative halves are cut to 0 and the power
            // narrows what remains.
            const float ray = std::pow(std::max(0.0f, std::cos(a * 6.0f)), 6.0f);
            const float fade = (1.0f - r) * (1.0f - r);
            // Halfway out fade is 0.25, giving about 0.41 on a ray's axis and 0.06 between rays;
            // near the centre the sum on a ray passes 1 and is clamped.
            const float alpha = std::clamp(ray * fade * 1.4f + 0.25f * fade, 0.0f, 1.0f);
            tex->SetPixel(x, y, {1.0f, 1.0f, 1.0f, alpha});
        }
    sprite = Sprite::FromTexture(tex);
    return sprite;
}

}  // namespace

Animator* RewardGlow::Build(Scene& scene, Transform& parent, float size) {
    RectTransform* root = UIKit::Element(scene, "RewardGlow", parent, {0.0f, 0.0f}, {size, size});
    auto* rays = root->gameObject().AddComponent<Image>();
    rays->sprite = raysSprite();
    rays->color = Colors::Hex(0xFDE68A, 0.8f);
    rays->raycastTarget = false;
    RectTransform* core =
        UIKit::Element(scene, "Core", root->transform(), {0.0f, 0.0f}, {size * 0.6f, size * 0.6f});
    auto* glow = core->gameObject().AddComponent<Image>();
    glow->sprite = ParticleBurst::SoftDot();
    glow->color = Colors::Hex(0xFFF7C2, 0.9f);
    glow->raycastTarget = false;
    auto* animator = root->gameObject().AddComponent<Animator>();
    AnimationClip turn{RewardState};
    turn.loop = true;
    turn.Add(0.0f, [](GameObject& go) {
        Transform& t = go.transform();
        // Starting from 0 makes each pass the same quarter turn, 22.5 degrees a second.
        t.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        return Tween::LocalRotateEuler(t, {0.0f, 0.0f, -90.0f}, 4.0f).SetEase(Ease::Linear);
    });
    animator->AddClip(turn);
    return animator;
}
