// A runtime service driven by the frame loop beside the components: the physics world steps in
// the fixed step, tweens advance after routines, the renderer draws at the end of the frame.
#pragma once

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    /// After every component's FixedUpdate, once per fixed step of `dt` seconds.
    virtual void FixedStep(float /*dt*/) {}
    /// After Update and the routines, once per frame.
    virtual void Update(float /*dt*/) {}
    /// After LateUpdate; only when a window draws.
    virtual void Draw() {}
    /// Smaller runs first within each pass.
    virtual int Order() const { return 0; }
};
