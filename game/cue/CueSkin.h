// The component on a cue skin model: fades the cue picture and its shadow in and out and places
// the shadow under the cue (on the table or in the interface). The skin store and the cue
// controller call it.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

class SpriteRenderer;

class CueSkin : public Component {
public:
    /// The cue picture.
    SpriteRenderer* skinTrans = nullptr;
    /// Its shadow picture.
    SpriteRenderer* shadowTrans = nullptr;
    /// An optional effect object shown with the skin.
    GameObject* effGo = nullptr;
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.2f};

    /// Stops the fades; cue opaque white, shadow in its colour, effect shown.
    void Init();
    /// From transparent to opaque in 0.15 s; `then` runs when the cue picture's fade ends.
    void ShowSkin(std::function<void()> then = nullptr);
    /// To transparent in 0.2 s after 0.05 s; `then` runs when the cue picture's fade ends.
    void FadeSkin(std::function<void()> then = nullptr);
    /// Places the shadow below the cue picture: offset to the lower left in the interface,
    /// slightly behind on the table.
    void SetShadow(bool isUsedInUI);

    void OnDestroy() override;

private:
    void stopTweens();
};
