// The drawing frame system (GLES 3.0). Each frame with a window: every enabled camera, lowest
// depth first, clears its viewport and draws the drawables of its layers (opaque first, then
// transparent far to near); then the overlay builders (the interface) hand over their screen
// triangles, drawn on top. Headless it is never asked to draw. Install through Presentation.
// Nothing is multisampled (a software rasteriser pays about three times for every pixel drawn so):
// round shapes and outlines smooth their own edges, from a mesh's edge distances (Mesh::edges)
// or in the "Sphere" shader; pictures carry their own soft edges.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Drawable.h"

class Material;
class Mesh;
class Texture;
struct Sprite;

class Renderer : public FrameSystem {
public:
    Renderer();
    ~Renderer() override;

    static Renderer* Instance() { return instance; }

    void Draw() override;
    int Order() const override { return 1000; }

    /// Cleared to this when no camera draws.
    Color backgroundColor = Colors::Hex(0x10141c);
    /// Direction towards the key light (world), used by "Lit".
    glm::vec3 lightDirection = glm::normalize(glm::vec3(-0.35f, 1.0f, 0.45f));

    /// Adds a source of screen triangles drawn over the scene, in the order added.
    void AddOverlay(std::function<void(DrawList2D&)> builder) { overlays.push_back(std::move(builder)); }

    // Called by drawables during Draw.
    /// `mainTexture`, when given, replaces the material's "_MainTex" for this draw.
    void DrawMesh(RenderContext& ctx, Mesh& mesh, const Material& material, const glm::mat4& model,
                  Texture* mainTexture = nullptr);
    void DrawSprite(RenderContext& ctx, const Sprite& sprite, const Material& material, const Color& color,
                    const glm::mat4& model);

    /// Draw calls and overlay batches issued in the last frame.
    int drawCalls() const { return lastDrawCalls; }

    /// Builds the sorted list a camera draws (also headless: no GL involved).
    static std::vector<Drawable*> Collect(const Camera& camera);

private:
    struct Program;
    /// Variants of the mesh shaders (see Renderer.cpp).
    enum Variant : unsigned { Edges = 1, Plain = 2 };
    Program* use(const std::string& shader, unsigned variant = 0);
    void applyMaterial(Program& p, const Material& m, const glm::vec4& uvRect, const Color& tint,
                       Texture* mainTexture, bool smoothed);
    void init();
    void drawOverlay(const DrawList2D& list);

    std::unordered_map<std::string, std::unique_ptr<Program>> programs;
    std::vector<std::function<void(DrawList2D&)>> overlays;
    std::vector<DrawList2D> overlayLists;
    std::shared_ptr<Mesh> quad;
    uint32_t overlayVao = 0, overlayVbo = 0, overlayIbo = 0;
    bool ready = false;
    int drawCallsThisFrame = 0, lastDrawCalls = 0;
    static inline Renderer* instance = nullptr;
};
