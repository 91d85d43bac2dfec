// The reward picture catalogue: one template per reward id. The standard set draws every id the
// game hands out: coins, unlimited lives, double stars, the three props, a cue skin, the star
// boxes of the reward table, the tour box and the shop boxes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Color.h"

struct Sprite;

struct RewardSkinSet {
    struct Entry {
        int32_t id = 0;
        /// Makes the picture: a RewardSkin on the root, its button and amount label.
        Template make;
    };
    std::vector<Entry> skinTemplates;

    /// The game's pictures, made once.
    static const RewardSkinSet& Standard();
    /// A picture for reward `id` drawn from shapes, `across` units square.
    static GameObject* MakeSkin(int32_t id, Transform* parent, float across = size);
    /// Lid and body colours of box kind `kind` (cycled).
    static Color BoxBodyColor(int32_t kind);
    static Color BoxTopColor(int32_t kind);
    /// Units across a standard picture.
    static constexpr float size = 150.0f;
};
