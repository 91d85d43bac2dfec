#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

void Graphic::Awake() { EnsureRect(gameObject()); }

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Material& Graphic::OwnMaterial() {
    if (!material) {
        material = Material::Create("UI");
        material->renderQueue = 3000;
    } else if (material.use_count() > 1) {
        material = material->Clone();
    }
    return *material;
}

bool Graphic::HitsLocal(glm::vec2 local) const {
    RectTransform* rt = rectTransform();
    return rt && rt->rect().Contains(local);
}
