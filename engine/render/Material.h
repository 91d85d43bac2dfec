// How a surface is drawn: a shader chosen by name and named float, colour and texture
// parameters that the shader reads ("_MainTex", "_Color", "_Grey", "_MixedRate", "_MainColor"...).
// Materials are shared by pointer; a screen that changes a parameter for one picture makes its
// own copy first (Clone).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

class Material {
public:
    /// Built-in shaders: "Unlit" (texture × colour × vertex colour), "Lit" (shaded sphere-like
    /// surfaces with a highlight), "UI" (interface, greys by "_Grey"), "Line" (guide lines, mixes
    /// towards "_MainColor" by "_MixedRate"), "Shadow" (soft disc, darkens what is under it),
    /// "Sector" (unlit, cut to a fan of "_Angle" degrees opening down the picture's -y axis),
    /// "Sphere" (a lit ball of the object's scale drawn on a camera-facing Mesh::Quad, smooth
    /// outline, depth of the sphere's own surface; for orthographic cameras). "_ZWrite" 1 makes a
    /// transparent surface write depth too.
    explicit Material(std::string shader = "Unlit") : shaderName(std::move(shader)) {}
    static std::shared_ptr<Material> Create(std::string shader = "Unlit") {
        return std::make_shared<Material>(std::move(shader));
    }
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    const std::string& shader() const { return shaderName; }
    void SetShader(std::string name) { shaderName = std::move(name); }

    void SetFloat(const std::string& name, float v) { floats[name] = v; }
    /// The value, or `fallback` when never set.
    float GetFloat(const std::string& name, float fallback = 0.0f) const;
    void SetColor(const std::string& name, const Color& c) { colors[name] = c; }
    Color GetColor(const std::string& name, const Color& fallback = Colors::white) const;
    void SetTexture(const std::string& name, std::shared_ptr<Texture> t) { textures[name] = std::move(t); }
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    bool HasProperty(const std::string& name) const {
        return floats.count(name) || colors.count(name) || textures.count(name);
    }

    /// "_Color" and "_MainTex", the common pair.
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

    /// Opaque geometry draws first (2000), then transparent (3000 and up) back to front.
    int renderQueue = 2000;
    bool transparent() const { return renderQueue >= 2500; }

    const std::map<std::string, float>& FloatParams() const { return floats; }
    const std::map<std::string, Color>& ColorParams() const { return colors; }

private:
    std::string shaderName;
    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;
    std::map<std::string, std::shared_ptr<Texture>> textures;
};
