// Which GL context GPU resources belong to. The renderer starts a new generation when it first
// draws in a window; textures and meshes re-upload when they see a newer one, so a resource made
// headless or under an earlier window still draws. Zero means no context: nothing touches GL.
#pragma once

#include <cstdint>

class GpuContext {
public:
    static uint32_t Current() { return generation; }
    static bool Available() { return generation != 0 && live; }
    /// Called by the renderer once its context is current.
    static void Begin() {
        ++generation;
        live = true;
    }
    /// Called when the context goes; later releases skip GL.
    static void End() { live = false; }

private:
    static inline uint32_t generation = 0;
    static inline bool live = false;
};
