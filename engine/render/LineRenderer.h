// A ribbon through a list of points, facing the camera (flat on the table for the top-down
// camera), its width and colour running from start to end. Guide lines draw with the "Line"
// material, whose "_MainColor" and "_MixedRate" recolour them.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

class LineRenderer : public Drawable {
public:
    LineRenderer();

    /// World positions (or local, with useWorldSpace off).
    std::vector<glm::vec3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.01f;
    float endWidth = 0.01f;
    Color startColor = Colors::white;
    Color endColor = Colors::white;
    /// u runs 0 to 1 along the line (Stretch) or once per `tileLength` units (Tile).
    enum class TextureMode { Stretch, Tile } textureMode = TextureMode::Stretch;
    float tileLength = 0.05f;
    std::shared_ptr<Material> material;

    int positionCount() const { return int(positions.size()); }
    void SetPositionCount(int n) { positions.resize(size_t(std::max(0, n))); }
    void SetPosition(int i, const glm::vec3& p) {
        if (i >= 0 && i < positionCount()) positions[size_t(i)] = p;
    }

    const Material* drawMaterial() const override { return material.get(); }
    void Draw(RenderContext& ctx) override;
    /// Fills `out` with the ribbon seen along `viewDirection` (world), as drawn.
    void BuildMesh(Mesh& out, const glm::vec3& viewDirection) const;

private:
    std::shared_ptr<Mesh> mesh;
};
