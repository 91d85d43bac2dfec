// A line of text in the world, on the object's local x-y plane (lay it on the table with a
// rotation of (90, 0, 0)), centred on the object: the level number printed on the cloth.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

class Font;

class TextMesh : public Drawable {
public:
    TextMesh();

    std::string text;
    /// Height of an em, world units.
    float size = 0.1f;
    Color color = Colors::white;
    bool bold = true;
    std::shared_ptr<Material> material;

    const Material* drawMaterial() const override { return material.get(); }
    void Draw(RenderContext& ctx) override;
    /// Fills `out` with the glyph quads in local space; answers the font drawn from.
    Font* BuildMesh(Mesh& out) const;

private:
    std::shared_ptr<Mesh> mesh;
};
