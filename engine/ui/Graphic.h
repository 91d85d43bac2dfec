// Base of everything drawn in the interface (images, text labels). A graphic has a colour, may
// take the pointer (raycastTarget) and may carry its own material (the greyable pictures use
// "_Grey"). The draw system asks it for its triangles every frame it is shown; widgets tint it
// for their pressed and disabled looks without touching `color`.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/UIMesh.h"

class Material;
class RectTransform;
class Canvas;

class Graphic : public Component {
public:
    Color color = Colors::white;
    /// Takes the pointer: events reach this element (and its handlers above it).
    bool raycastTarget = true;
    /// Null draws with the shared interface material.
    std::shared_ptr<Material> material;
    /// Set by widget transitions; multiplies `color` when drawing.
    Color tint = Colors::white;

    void Awake() override;
    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    void SetAlpha(float a) { color.a = a; }
    /// The material drawn with, made private to this graphic first (for per-picture parameters).
    Material& OwnMaterial();

    /// Appends the graphic's triangles in its own space; `drawColor` already holds the tint.
    virtual void Populate(UIMesh& mesh, const Color& drawColor) = 0;
    /// Whether a point of the element's own space hits it (inside its rectangle by default).
    virtual bool HitsLocal(glm::vec2 local) const;
};
