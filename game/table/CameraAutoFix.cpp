#include "game/table/CameraAutoFix.h"

#include "engine/core/Log.h"

float CameraAutoFix::OrthographicSizeFor(float aspect) {
    if (!(aspect > 0.0f)) return 1.24f;
    return aspect >= 0.5625f ? 1.24f : 0.6975f / aspect;
}

float CameraAutoFix::Fit(float aspect, float currentSize) {
    float size = OrthographicSizeFor(aspect);
    if (size != currentSize) Log::Info("camera.aspect : {}, orthographicSize: {}", aspect, size);
    return size;
}
