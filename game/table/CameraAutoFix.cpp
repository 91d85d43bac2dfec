#include "game/table/CameraAutoFix.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

float CameraAutoFix::OrthographicSizeFor(float aspect) {
    if (!(aspect > 0.0f)) return 1.24f;
    return aspect >= 0.5625f ? 1.24f : 0.6975f / aspect;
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
