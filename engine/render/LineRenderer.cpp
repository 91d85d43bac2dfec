/*
 * Builds a ribbon through the positions and draws it. Draw rebuilds the mesh for the current
 * camera on each call, and BuildMesh places two vertices at each point and two triangles between
 * neighbours. Local points are brought into world space while building, so the mesh is drawn with
 * an identity matrix.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

LineRenderer::LineRenderer() : mesh(std::make_shared<Mesh>()) {
    material = Material::Create("Line");
    material->renderQueue = 3000;
}

void LineRenderer::BuildMesh(Mesh& out, const glm::vec3& viewDirection) const {
    out.vertices.clear();
    out.uv.clear();
    out.colors.clear();
    out.indices.clear();
    out.normals.clear();
    const size_t n = positions.size();
    if (n < 2) {
        // Applying the emptied mesh keeps an earlier ribbon from remaining.
        out.Apply();
        return;
    }
    std::vector<glm::vec3> pts(positions);
    if (!useWorldSpace)
        for (auto& p : pts) p = transform().TransformPoint(p);
    std::vector<float> along(n, 0.0f);
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + glm::length(pts[i] - pts[i - 1]);
    // When all points coincide, 1 stands in for the length to avoid dividing by zero.
    float total = along.back() > 0 ? along.back() : 1.0f;
    for (size_t i = 0; i < n; ++i) {
        glm::vec3 dir = i + 1 < n ? pts[i + 1] - pts[i] : pts[i] - pts[i - 1];
        // Inner points use the direction between both neighbours, so adjoining segments share one
        // edge.
        if (i > 0 && i + 1 < n) dir = pts[i + 1] - pts[i - 1];
        glm::vec3 side = glm::cross(dir, viewDirection);
        float len = glm::length(side);
        // The cross product vanishes when points coincide or the line runs along the view; a fixed
        // side avoids dividing by zero.
        side = len > 1e-9f ? side / len : glm::vec3(1, 0, 0);
        float t = along[i] / total;
        float half = (startWidth + (endWidth - startWidth) * t) * 0.5f;
        Color c = glm::mix(startColor, endColor, t);
        float u = textureMode == TextureMode::Stretch ? t : along[i] / std::max(1e-6f, tileLength);
        out.vertices.push_back(pts[i] - side * half);
        out.vertices.push_back(pts[i] + side * half);
        out.uv.push_back({u, 0});
        out.uv.push_back({u, 1});
        out.colors.push_back(c);
        out.colors.push_back(c);
        if (i + 1 < n) {
            auto b = uint32_t(i * 2);
            // Segment 1 has b = 2 and gets triangles 2, 3, 5 and 2, 5, 4.
            out.indices.insert(out.indices.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
        }
    }
    out.normals.assign(out.vertices.size(), -viewDirection);
    out.Apply();
}

void LineRenderer::Draw(RenderContext& ctx) {
    if (positions.size() < 2 || !material) return;
    BuildMesh(*mesh, ctx.camera->transform().forward());
    ctx.renderer->DrawMesh(ctx, *mesh, *material, glm::mat4(1.0f));
}
