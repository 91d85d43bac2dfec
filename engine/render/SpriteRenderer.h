// Draws a sprite on the object's local x-y plane (lay it on the table with a rotation of
// (90, 0, 0)), sized by the sprite's pixels per unit, tinted by `color`, ordered by sortingOrder.
// Flat pictures on the cloth (shadows, markers) win the depth tie with the cloth below them.
#pragma once

#include <memory>

#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

class SpriteRenderer : public Drawable {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Colors::white;
    bool flipX = false;
    bool flipY = false;
    /// Null: the shared transparent unlit material.
    std::shared_ptr<Material> material;

    int renderQueue() const override;
    const Material* drawMaterial() const override;
    void Draw(RenderContext& ctx) override;
    /// Size in world units before the transform's scale.
    glm::vec2 size() const;
};
