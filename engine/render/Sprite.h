// A picture cut from a texture: its pixel rectangle, the border kept unstretched when nine-sliced,
// the pivot and how many pixels make one world unit. Shared by sprite renderers and images.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

struct Sprite {
    std::shared_ptr<Texture> texture;
    /// x, y (from the bottom left), width, height in texture pixels.
    glm::vec4 rect{0.0f};
    /// Left, bottom, right, top in pixels: the nine-slice margins.
    glm::vec4 border{0.0f};
    /// Normalised point of the rectangle that sits on the object's origin.
    glm::vec2 pivot{0.5f};
    float pixelsPerUnit = 100.0f;
    std::string name;

    /// The whole texture as one sprite.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f,
                                               glm::vec4 border = glm::vec4(0.0f)) {
        auto s = std::make_shared<Sprite>();
        s->rect = {0.0f, 0.0f, float(texture->width()), float(texture->height())};
        s->texture = std::move(texture);
        s->border = border;
        s->pixelsPerUnit = pixelsPerUnit;
        return s;
    }
    /// Texture coordinates of the rectangle: u0, v0, u1, v1.
    glm::vec4 uv() const {
        float tw = texture ? float(texture->width()) : 1.0f, th = texture ? float(texture->height()) : 1.0f;
        return {rect.x / tw, rect.y / th, (rect.x + rect.z) / tw, (rect.y + rect.w) / th};
    }
    /// Size in pixels.
    glm::vec2 size() const { return {rect.z, rect.w}; }
};
