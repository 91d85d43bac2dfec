// How a cue looks, made from a small look file ("Cue/<name>.json": colours of butt, wrap, shaft,
// ferrule and tip, and an optional inlay pattern) instead of artwork. The same file gives the
// skin's picture for the interface and its model on the table.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Color.h"

struct Sprite;

struct CueLookData {
    Color butt{0.35f, 0.2f, 0.1f, 1};
    Color wrap{0.1f, 0.1f, 0.1f, 1};
    Color shaft{0.93f, 0.82f, 0.62f, 1};
    Color ferrule{0.97f, 0.97f, 0.95f, 1};
    Color tip{0.2f, 0.45f, 0.8f, 1};
    Color inlay{0.9f, 0.75f, 0.3f, 1};
    /// "plain", "stripes", "diamonds" or "flames".
    std::string pattern = "plain";
};

namespace CueLook {
/// Reads "Cue/<fileName>"; false (with an error line) when absent or malformed.
bool Load(const std::string& fileName, CueLookData& out);
/// The cue drawn lengthwise on a texture 32 pixels high, tip on the right.
std::shared_ptr<Sprite> MakeSprite(const CueLookData& look);
/// The cue's soft shadow strip.
std::shared_ptr<Sprite> ShadowSprite();
/// A model template: a root with a CueSkin, child "Cue" (the picture, lying on the table with the
/// tip along +z) and child "Shadow".
Template MakeModel(const CueLookData& look, const std::string& name);
}  // namespace CueLook
