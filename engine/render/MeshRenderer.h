// Draws a mesh with a material at the object's transform (table parts, balls).
#pragma once

#include <memory>

#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

class MeshRenderer : public Drawable {
public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;

    const Material* drawMaterial() const override { return material.get(); }
    void Draw(RenderContext& ctx) override;
};
