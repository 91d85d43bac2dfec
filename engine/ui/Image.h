// A picture in the interface: a sprite (or a plain colour without one) drawn stretched over the
// element (Simple), nine-sliced so that its border keeps its size (Sliced: rounded panels and
// buttons), or partly filled (Filled: progress bars and radial timers by fillAmount).
#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    /// Share shown, 0 to 1.
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    /// Simple and Filled keep the sprite's aspect inside the rectangle.
    bool preserveAspect = false;
    /// Larger values draw the sliced border thinner.
    float pixelsPerUnitMultiplier = 1.0f;

    /// Resizes the element to the sprite's size.
    void SetNativeSize();
    void Populate(UIMesh& mesh, const Color& drawColor) override;

private:
    void populateSliced(UIMesh& mesh, const Color& c);
    void populateFilled(UIMesh& mesh, const Color& c);
};
