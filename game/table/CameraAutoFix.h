// Sizes the orthographic table camera for the screen's shape: the whole table height shows on
// tall screens down to 9:16, and narrower screens keep the width seen at 9:16.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

class CameraAutoFix : public Component {
public:
    /// Sizes the camera on the same object once, when it is created.
    void Awake() override;
    /// (2 × orthographic size × aspect, 2 × orthographic size) of the camera; zero without one.
    glm::vec2 GetViewSize() const;

    /// Tuning values kept on the component; the sizing below uses fixed ones.
    float DefaultWidth = 0.0f, DefaultAspect = 0.5625f, DefaultHeight = 0.0f;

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
};
