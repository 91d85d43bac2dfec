// The root of an interface layer. Its rectangle covers the screen in canvas units: the screen is
// scaled from a 1080x1920 reference (by width, height or a blend of both, as matchWidthOrHeight
// says), so a layout made for the reference fits any window. Canvases draw over the table in
// sortingOrder; the pointer reaches the topmost first. The draw system and the event system walk
// the element tree through Walk.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

class Camera;
class Graphic;

/// What the walk knows when it reaches a graphic.
struct UIWalkState {
    /// Element space to canvas units.
    glm::mat4 matrix{1.0f};
    /// Product of the CanvasGroup alphas above.
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    /// A RectMask above clips to `clip` (canvas units).
    bool clipped = false;
    Rect clip;
};

class Canvas : public Component {
public:
    /// The layout size the interface is made for.
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    /// 0 scales by width (the canvas is always 1080 wide), 1 by height, between blends the two.
    float matchWidthOrHeight = 0.0f;
    /// Higher draws later (on top) and receives the pointer first.
    int sortingOrder = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Screen pixels per canvas unit.
    float scaleFactor() const;
    /// The canvas size in canvas units.
    glm::vec2 size() const;
    glm::vec2 ScreenToCanvas(glm::vec2 screen) const { return screen / scaleFactor(); }
    glm::vec2 CanvasToScreen(glm::vec2 canvas) const { return canvas * scaleFactor(); }
    /// Where a table point shows on the canvas (flights from the table into the interface).
    glm::vec2 WorldToCanvas(const Camera& camera, const glm::vec3& world) const;
    /// The table point under a canvas point, `distance` along the camera's view.
    glm::vec3 CanvasToWorld(const Camera& camera, glm::vec2 canvas, float distance) const;

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    RectTransform* rectTransform() const;

    /// Visits every graphic of the active tree in drawing order (parents before children,
    /// siblings in order).
    void Walk(const std::function<void(Graphic&, const UIWalkState&)>& visit) const;

    /// Enabled root canvases, lowest sortingOrder first (creation order among equals).
    static std::vector<Canvas*> RootCanvases();

private:
    static inline std::vector<Canvas*> live;
};
