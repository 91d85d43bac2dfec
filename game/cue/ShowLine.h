// One guide line on the table: a flat textured strip just above the cloth, stretched between two
// table points, its texture scrolling along it. The cue controller owns four of them (aiming
// line, cue path, struck-ball path; the ring is a plain picture) and redraws them on every cast.
// The strip is the first child's MeshRenderer; its mesh belongs to this line alone.
#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

class Material;
class Mesh;
class Scene;
class Transform;

class ShowLine : public Component {
public:
    /// The strip's material, taken from the first child's renderer on first use.
    std::shared_ptr<Material> material;
    /// Texture scroll speed, repeats per second.
    float velocity = 0.2f;
    /// Texture offset; reset when the line is shown.
    glm::vec2 offset{0.0f};

    /// Height of every line, world units: just above the cloth (drawn at -R), under the balls.
    static float Height();

    void OnEnable() override;
    void Update() override;

    /// Lays the strip from `start` to `end` (only x and z are used).
    void DrawLine(const glm::vec3& start, const glm::vec3& end);
    /// Like DrawLine, but a cushion (layer 10) on the way cuts the strip 2 R past the hit.
    void DrawCheckLine(const glm::vec3& start, const glm::vec3& end);
    /// Stretches the strip to `distance` metres: one unit of scale per ball diameter, 0.6
    /// texture repeats per diameter.
    void SetLength(float distance);
    /// Sets "_MainColor" to `color` and "_MixedRate" to `mixed`.
    void SetColor(const Color& color, float mixed);

    /// The length last set, metres.
    float Length() const { return length; }
    /// The planar direction the strip was last laid along (unit, or zero).
    glm::vec3 Direction() const { return direction; }
    /// Where the strip starts, at line height.
    glm::vec3 Start() const { return startPoint; }

    /// Builds a line object "name" under `parent`: the line and its strip child.
    static ShowLine* Create(Scene& scene, const char* name, Transform* parent, float width);

private:
    Material* ensureMaterial();
    void place(const glm::vec3& from, const glm::vec3& u, float d, const glm::vec3& face);
    void applyUv();

    std::shared_ptr<Mesh> mesh;
    glm::vec2 textureScale{1.0f};
    float length = 0.0f;
    glm::vec3 direction{0.0f};
    glm::vec3 startPoint{0.0f};
};
