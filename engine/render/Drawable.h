// Base of the components the table camera draws (meshes, sprites, lines, particles). Enabled
// drawables register themselves; the renderer sorts them by their material's queue, then
// sortingOrder, then (transparent ones) far to near, and asks each to draw.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

class Camera;
class Material;
class Renderer;

struct RenderContext {
    Camera* camera = nullptr;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    /// The camera's viewport size in pixels.
    glm::vec2 viewport{1.0f};
    Renderer* renderer = nullptr;
};

class Drawable : public Component {
public:
    /// Higher draws later within the same queue.
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The material's queue: 2000 opaque, 3000 transparent.
    virtual int renderQueue() const;
    virtual const Material* drawMaterial() const = 0;
    virtual void Draw(RenderContext& ctx) = 0;

    static const std::vector<Drawable*>& All() { return live; }

private:
    static inline std::vector<Drawable*> live;
};
