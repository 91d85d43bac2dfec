// A camera on a scene object: it looks along the object's forward (+z), its up is the object's
// up. The table camera is orthographic and looks straight down (rotation (90, 0, 0)): screen
// right is +x and screen up is +z. Cameras draw in depth order; each draws the layers in its
// cullingMask. Screen points are pixels from the bottom left; their z is the distance along the
// camera's forward.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

class Camera : public Component {
public:
    enum class ClearFlags { SolidColor, Depth, Nothing };

    bool orthographic = true;
    /// Half the view height in world units (orthographic).
    float orthographicSize = 1.24f;
    /// Vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.01f;
    float farClipPlane = 100.0f;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor = Colors::Hex(0x10141c);
    /// Lower draws first.
    float depth = 0.0f;
    uint32_t cullingMask = 0xFFFFFFFFu;
    /// Normalised viewport: x, y, width, height.
    glm::vec4 rect{0, 0, 1, 1};

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The camera tagged "MainCamera", else the first enabled one; null without any.
    static Camera* main();
    /// Enabled cameras, lowest depth first.
    static std::vector<Camera*> AllCameras();

    float aspect() const;
    /// Viewport in pixels: x, y, width, height.
    glm::vec4 pixelRect() const;
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    /// Viewport coordinates run 0 to 1 across the camera's rectangle.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    /// A ray from the near plane through a screen point: origin and unit direction.
    std::pair<glm::vec3, glm::vec3> ScreenPointToRay(glm::vec2 screen) const;

private:
    static inline std::vector<Camera*> live;
};
