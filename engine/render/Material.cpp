/*
 * Looks up named material values; a name that was not set yields the caller's fallback, or null
 * for textures, and no entry is added.
 */
#include "engine/render/Material.h"

float Material::GetFloat(const std::string& name, float fallback) const {
    auto it = floats.find(name);
    return it == floats.end() ? fallback : it->second;
}

Color Material::GetColor(const std::string& name, const Color& fallback) const {
    auto it = colors.find(name);
    return it == colors.end() ? fallback : it->second;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
    auto it = textures.find(name);
    return it == textures.end() ? nullptr : it->second;
}
