/*
 * Turns a sprite into one quad draw: the model matrix carries pivot, size and flips, and
 * Renderer::DrawSprite does the rest. Without a material of its own, a renderer uses one shared by
 * all such sprites.
 */
#include "engine/render/SpriteRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace {
const std::shared_ptr<Material>& defaultSpriteMaterial() {
    static std::shared_ptr<Material> m = [] {
        auto mat = Material::Create("Unlit");
        mat->renderQueue = 3000;
        return mat;
    }();
    return m;
}
}  // namespace

int SpriteRenderer::renderQueue() const { return drawMaterial()->renderQueue; }

const Material* SpriteRenderer::drawMaterial() const {
    return material ? material.get() : defaultSpriteMaterial().get();
}

glm::vec2 SpriteRenderer::size() const {
    return sprite ? sprite->size() / sprite->pixelsPerUnit : glm::vec2(0.0f);
}

void SpriteRenderer::Draw(RenderContext& ctx) {
    if (!sprite || !sprite->texture || color.a <= 0.0f) return;
    glm::vec2 s = size();
    // Moves the quad's centre so the pivot lands on the origin: pivot (0, 0) and size (2, 1) give
    // (1, 0.5).
    glm::vec2 offset = (glm::vec2(0.5f) - sprite->pivot) * s;
    glm::mat4 model = transform().localToWorldMatrix();
    model = glm::translate(model, glm::vec3(offset, 0.0f));
    // Scaling after the translation keeps the offset unscaled, so a flip mirrors about the
    // rectangle's centre, not the pivot.
    model = glm::scale(model, glm::vec3(s.x * (flipX ? -1.0f : 1.0f), s.y * (flipY ? -1.0f : 1.0f), 1.0f));
    ctx.renderer->DrawSprite(ctx, *sprite, *drawMaterial(), color, model);
}
