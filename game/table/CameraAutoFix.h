// Sizes the orthographic table camera for the screen's shape: the whole table height shows on
// tall screens down to 9:16, and narrower screens keep the width seen at 9:16. The in-game
// display narrows the part of the screen the table may use (its bars); FitInto places that same
// view inside such a part.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

class Camera;

class CameraAutoFix : public Component {
public:
    /// Sizes the camera on the same object once, when it is created.
    void Awake() override;
    /// (2 × orthographic size × aspect, 2 × orthographic size) of the camera; zero without one.
    glm::vec2 GetViewSize() const;

    /// Tuning values kept on the component; the sizing below uses fixed ones.
    float DefaultWidth = 0.0f, DefaultAspect = 0.5625f, DefaultHeight = 0.0f;

    /// Half the table view every screen shows at least, world units around the table's centre.
    static constexpr float viewHalfHeight = 1.24f;
    static constexpr float viewHalfWidth = 0.6975f;

    /// Orthographic half-height for an aspect (width / height): 1.24 at 0.5625 and wider,
    /// otherwise 0.6975 / aspect.
    static float OrthographicSizeFor(float aspect);
    /// The size to use for a camera of `aspect` now at `currentSize`; logs when it changes.
    static float Fit(float aspect, float currentSize);
    /// Visible width and height for an orthographic half-height and aspect.
    static void ViewSize(float orthographicSize, float aspect, float& width, float& height) {
        width = 2.0f * orthographicSize * aspect;
        height = 2.0f * orthographicSize;
    }

    /// Where the camera goes to show the table view inside `area` (x, y from the bottom left,
    /// width, height; pixels) of a `screen`-sized screen: as large as the area allows, centred
    /// in its height, and across at the screen's centre unless that pushes it out of the area.
    /// With the whole screen as the area this is the sizing above, centred on the table.
    struct Placement {
        float orthographicSize = viewHalfHeight;
        /// The camera's offset over the table's centre (world x and z).
        glm::vec2 offset{0.0f};
    };
    static Placement PlaceInto(glm::vec2 screen, glm::vec4 area);
    /// Applies PlaceInto to `camera` (a camera looking straight down, screen up along +z),
    /// keeping its height; logs when the size changes.
    static void FitInto(Camera& camera, glm::vec4 area);
};
