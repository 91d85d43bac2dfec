/*
 * Supplies what every drawn element shares: its rectangle, its canvas, a private material on
 * demand and the area that takes the pointer. HitsLocal tests against HitRect.
 */
#include "engine/ui/Graphic.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

void Graphic::Awake() { EnsureRect(gameObject()); }

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Material& Graphic::OwnMaterial() {
    // A material held elsewhere too is cloned, so changes stay on this graphic; a sole holder
    // keeps its own.
    if (!material) {
        material = Material::Create("UI");
        material->renderQueue = 3000;
    } else if (material.use_count() > 1) {
        material = material->Clone();
    }
    return *material;
}

Rect Graphic::HitRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    const Rect r = rt->rect();
    if (minHitSize.x <= 0.0f && minHitSize.y <= 0.0f) return r;
    // The least size in the element's own units: canvas units over the scales above it.
    const glm::mat4 m = rt->localToCanvas();
    const glm::vec2 stretch =
        glm::max(glm::vec2(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1]))), glm::vec2(1e-6f));
    // A 40-unit picture at scale 0.5 with minHitSize 80 needs 160 local units, so each side grows
    // by 60.
    const glm::vec2 grow = glm::max(minHitSize / stretch - r.size(), glm::vec2(0.0f)) * 0.5f;
    return Rect::MinMax(r.min() - grow, r.max() + grow);
}

bool Graphic::HitsLocal(glm::vec2 local) const {
    RectTransform* rt = rectTransform();
    return rt && HitRect().Contains(local);
}
