// Turns every root canvas into screen triangles for the renderer: walks the element trees in
// drawing order, asks each shown graphic for its triangles, applies tints, group alphas and
// masks, and merges neighbours that share a texture, material and clip. CPU only.
#pragma once

#include "engine/render/DrawList2D.h"

namespace CanvasBatcher {
void Build(DrawList2D& out);
}  // namespace CanvasBatcher
