/*
 * Works out how large an orthographic view must be to show the table, and where the camera must
 * stand when only part of the screen is available. Awake sizes the camera from its aspect alone,
 * while FitInto also moves it, using the placement computed by PlaceInto. The sizing functions
 * hold no state, so they can be called again whenever the screen or area changes.
 */
#include "game/table/CameraAutoFix.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

float CameraAutoFix::OrthographicSizeFor(float aspect) {
    // Written as a negation so that NaN also falls back to the default size.
    if (!(aspect > 0.0f)) return viewHalfHeight;
    // Narrower screens need more height to keep the width: aspect 0.5 gives 0.6975 / 0.5 = 1.395.
    return aspect >= 0.5625f ? viewHalfHeight : viewHalfWidth / aspect;
}

float CameraAutoFix::Fit(float aspect, float currentSize) {
    float size = OrthographicSizeFor(aspect);
    if (size != currentSize) Log::Info("camera.aspect : {}, orthographicSize: {}", aspect, size);
    return size;
}

void CameraAutoFix::Awake() {
    if (auto* cam = GetComponent<Camera>()) cam->orthographicSize = Fit(cam->aspect(), cam->orthographicSize);
}

glm::vec2 CameraAutoFix::GetViewSize() const {
    const Camera* cam = GetComponent<Camera>();
    if (!cam) return glm::vec2(0.0f);
    float w, h;
    ViewSize(cam->orthographicSize, cam->aspect(), w, h);
    return {w, h};
}

CameraAutoFix::Placement CameraAutoFix::PlaceInto(glm::vec2 screen, glm::vec4 area) {
    Placement p;
    if (!(screen.x > 0.0f && screen.y > 0.0f && area.z > 0.0f && area.w > 0.0f)) {
        p.orthographicSize = OrthographicSizeFor(screen.y > 0.0f ? screen.x / screen.y : 0.0f);
        return p;
    }
    // Pixels per world unit: the view fills the area's height or its width, whichever is tighter.
    const float k = std::min(area.w / (2.0f * viewHalfHeight), area.z / (2.0f * viewHalfWidth));
    // The size covers the whole screen, not just the area: on a 1080 × 1920 screen with an area
    // 1000 high and full width, k is about 403 and the size about 2.38.
    p.orthographicSize = screen.y / (2.0f * k);
    const float halfWidth = viewHalfWidth * k;
    const float lo = area.x + halfWidth, hi = area.x + area.z - halfWidth;
    // Rounding can leave lo just above hi when the width is the tight side, and std::clamp needs
    // ordered bounds.
    const float centreX = std::clamp(screen.x * 0.5f, std::min(lo, hi), std::max(lo, hi));
    const float centreY = area.y + area.w * 0.5f;
    // The screen's centre shows the camera's own point; the table's centre goes to (centreX, centreY).
    p.offset = {(screen.x * 0.5f - centreX) / k, (screen.y * 0.5f - centreY) / k};
    return p;
}

void CameraAutoFix::FitInto(Camera& camera, glm::vec4 area) {
    glm::vec4 px = camera.pixelRect();
    // Moves the area from screen pixels to pixels relative to the camera's own rectangle.
    Placement p = PlaceInto({px.z, px.w}, area - glm::vec4(px.x, px.y, 0.0f, 0.0f));
    if (p.orthographicSize != camera.orthographicSize)
        Log::Info("camera.aspect : {}, orthographicSize: {}", camera.aspect(), p.orthographicSize);
    camera.orthographicSize = p.orthographicSize;
    glm::vec3 at = camera.transform().position();
    // Sets x and z outright, so repeated calls do not add up.
    camera.transform().SetPosition({p.offset.x, at.y, p.offset.y});
}
