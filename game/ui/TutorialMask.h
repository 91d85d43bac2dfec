// The tutorial's dim: a dark layer over the whole screen with one soft-edged rounded hole that
// lets the taught control show through. The overlay moves the hole every frame to where the
// control really is (canvas units), so it follows the layout on any screen. It takes no taps:
// the overlay's own blocker does.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

class TutorialMask : public Graphic {
public:
    /// The hole, canvas units (from the canvas's bottom-left corner).
    Rect hole;
    /// Corner radius of the hole, canvas units; half the smaller side makes a circle or a capsule.
    float cornerRadius = 40.0f;
    /// Width of the soft edge inside which the dim fades in, canvas units.
    float feather = 18.0f;
    /// A bright line along the hole's edge that draws the eye to it (alpha 0: none).
    Color ringColor{0.98f, 0.8f, 0.08f, 0.9f};
    float ringWidth = 6.0f;
    /// How far the dim reaches past the hole on every side, canvas units (past any screen).
    static constexpr float reach = 6000.0f;
    /// Arc segments per rounded corner.
    static constexpr int cornerSegments = 10;

    void Awake() override;
    /// Sets the hole to a circle of `radius` about `centre` (canvas units).
    void SetCircle(glm::vec2 centre, float radius);
    /// Sets the hole to `rect` grown by `margin` on every side, with corners of `radius`.
    void SetRect(const Rect& rect, float margin, float radius);

    void Populate(UIMesh& mesh, const Color& drawColor) override;
    bool HitsLocal(glm::vec2) const override { return false; }
};
