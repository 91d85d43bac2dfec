// Base of everything drawn in the interface (images, text labels). A graphic has a colour, may
// take the pointer (raycastTarget) and may carry its own material (the greyable pictures use
// "_Grey"). The draw system asks it for its triangles every frame it is shown; widgets tint it
// for their pressed and disabled looks without touching `color`.
#pragma once

#include <glm/vec2.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/UIMesh.h"

class Material;
class RectTransform;
class Canvas;
struct Rect;

class Graphic : public Component {
public:
    Color color = Colors::white;
    /// Takes the pointer: events reach this element (and its handlers above it).
    bool raycastTarget = true;
    /// Null draws with the shared interface material.
    std::shared_ptr<Material> material;
    /// Set by widget transitions; multiplies `color` when drawing.
    Color tint = Colors::white;
    /// The least size of the area that takes the pointer, canvas units whatever the scales above:
    /// a smaller picture's area grows evenly about its rectangle, so a small or shrunk control
    /// still takes a finger without drawing larger. Zero: the rectangle as it is.
    glm::vec2 minHitSize{0.0f};

    void Awake() override;
    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    void SetAlpha(float a) { color.a = a; }
    /// The material drawn with, made private to this graphic first (for per-picture parameters).
    Material& OwnMaterial();

    /// Appends the graphic's triangles in its own space; `drawColor` already holds the tint.
    virtual void Populate(UIMesh& mesh, const Color& drawColor) = 0;
    /// The area that takes the pointer in the element's own space: its rectangle grown to
    /// minHitSize.
    Rect HitRect() const;
    /// Whether a point of the element's own space hits it (inside HitRect by default).
    virtual bool HitsLocal(glm::vec2 local) const;
};
