/*
 * Passes a mesh and material to the renderer with the object's world matrix, or draws nothing when
 * either is missing.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

void MeshRenderer::Draw(RenderContext& ctx) {
    if (!mesh || !material) return;
    ctx.renderer->DrawMesh(ctx, *mesh, *material, transform().localToWorldMatrix());
}
