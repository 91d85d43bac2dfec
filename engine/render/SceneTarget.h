// The multisampled picture the cameras draw into when the window's own framebuffer does not
// multisample. The table's edges keep their smoothing, while the interface, drawn after the
// picture is resolved to the screen, is drawn once a pixel: its pictures carry their own soft
// edges, and on a software rasteriser multisampled blending over the whole screen costs more
// than the rest of the frame. Used by the renderer only.
#pragma once

#include <cstdint>

class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    /// Binds the picture, `width` x `height` pixels, for the cameras; false (and the screen stays
    /// bound) when the screen multisamples itself or the driver cannot make one.
    bool Begin(int width, int height);
    /// Resolves the picture onto the whole screen and binds the screen again.
    void Finish();

private:
    void release();
    uint32_t context = 0;
    bool wanted = false;
    int w = 0, h = 0;
    uint32_t format = 0;
    uint32_t framebuffer = 0, color = 0, depth = 0;
};
