// The main loop. One frame, in this order:
//   1. input events are read;
//   2. while the fixed-step accumulator holds 0.02 s: every enabled component's FixedUpdate, then
//      each system's FixedStep (the physics world steps and dispatches its reports);
//   3. Update of every component; routines that are due resume; systems' Update (tweens); the
//      sound device refills its streams;
//   4. LateUpdate; drawing (skipped headless); objects destroyed during the frame go.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AppConfig.h"
#include "engine/app/IdleGovernor.h"
#include "engine/app/Platform.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"

class PhysicsWorld;

class Application {
public:
    /// Chooses the back end from `config.headless` unless one is given.
    explicit Application(AppConfig config, std::unique_ptr<Platform> platform = nullptr);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The running application, or null.
    static Application* Instance() { return instance; }
    /// Tells applications apart, also one made where an earlier one lived.
    uint64_t Serial() const { return serial; }

    /// Opens the back end; false when it cannot (the error is logged).
    bool Open();
    /// Runs one frame.
    void Frame();
    /// Runs frames until quit or the frame budget of the config; answers the exit status.
    int Run();
    /// Runs `n` frames (stops early on quit).
    void RunFrames(long n);
    /// Runs frames until `done()` answers true or `maxFrames` pass; answers whether it was done.
    template <typename Pred>
    bool RunUntil(Pred done, long maxFrames) {
        for (long i = 0; i < maxFrames && !quitRequested; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    /// Ends the loop after this frame with status 0.
    static void Quit();
    /// Logs `errorLine` as an error (straight to stderr while the log is off) and ends the loop
    /// with status 1.
    static void Quit(const std::string& errorLine);
    bool IsQuitting() const { return quitRequested; }
    int ExitCode() const { return exitCode; }

    void AddSystem(FrameSystem* system);
    void RemoveSystem(FrameSystem* system);

    Scene& scene() { return mainScene; }
    /// The rigid-body world stepped by this application (also the current one for Physics queries).
    PhysicsWorld& physics() { return *physicsWorld; }
    /// Every application runs tweens; this one is current while the application lives.
    TweenSystem& tweens() { return tweenSystem; }
    Platform& platform() { return *backend; }
    /// The sound device: the real one when it opened, otherwise the silent recorder.
    AudioDevice& audio() { return *audioDevice; }
    /// The mixer groups and their volume parameters, applied to audio().
    Mixer& mixer() { return audioMixer; }
    const AppConfig& config() const { return cfg; }

    int targetFrameRate() const { return frameRate; }
    void SetTargetFrameRate(int fps) { frameRate = fps > 0 ? fps : 60; }
    /// Fixed steps allowed per frame; a slower machine drops the rest instead of spiralling.
    static constexpr int maxFixedStepsPerFrame = 8;
    /// Fixed steps run since start.
    long fixedStepCount() const { return fixedSteps; }
    /// The loop's own clock: what is left in the fixed-step accumulator, the length of the last
    /// frame and the steps run. With Time's clocks it fixes when the next fixed steps fall.
    struct FrameClock {
        double accumulator = 0.0;
        double lastFrameSeconds = 0.0;
        long fixedSteps = 0;
    };
    FrameClock frameClock() const { return {accumulator, lastFrameSeconds, fixedSteps}; }
    void RestoreFrameClock(const FrameClock& c) {
        accumulator = c.accumulator;
        lastFrameSeconds = c.lastFrameSeconds;
        fixedSteps = c.fixedSteps;
    }

    /// Quiet idle of the window: on when the config allows it and the game switches it on.
    IdleGovernor& idle() { return idleGovernor; }
    const IdleGovernor& idle() const { return idleGovernor; }
    void SetIdleSaver(bool on) { idleGovernor.SetEnabled(on && cfg.idleSaver); }
    /// This frame must be drawn (a system reads the picture in its Draw, as a scripted shot
    /// does); it also ends the rest.
    void RequestDraw() { drawRequested = true; }
    /// The game's part of "nothing moves" (its screens at rest); unset counts as moving.
    std::function<bool()> isResting;

    /// Saves the last drawn frame as a PNG (window back end only); set by the renderer.
    using ScreenshotWriter = bool (*)(const std::string& path, const std::vector<uint8_t>& rgba, int w,
                                      int h);
    static void SetScreenshotWriter(ScreenshotWriter writer) { screenshotWriter = writer; }
    bool SaveScreenshot(const std::string& path);

private:
    /// Nothing moves: the game agrees, no finger is down or came this frame, no tween runs.
    bool resting(bool inputThisFrame);
    /// Draws the frame's systems (the picture of the current state).
    void draw();

    /// Replaces the silent device with the real one when the config asks for sound and it opens.
    void openSound();

    AppConfig cfg;
    std::unique_ptr<Platform> backend;
    /// Frames Run has played (a member: the browser's loop outlives Run's stack frame).
    long framesRun = 0;
    std::unique_ptr<AudioDevice> audioDevice;  // outlives the scene's audio sources
    Mixer audioMixer;
    std::unique_ptr<PhysicsWorld> physicsWorld;  // outlives the scene's colliders
    Scene mainScene;
    TweenSystem tweenSystem{&mainScene};
    std::vector<FrameSystem*> systems;
    std::vector<FrameSystem*> systemsNow;  // the systems a pass walks
    IdleGovernor idleGovernor;
    /// The last frame was not drawn, so the back buffer is older than the state.
    bool drawPending = false;
    bool drawRequested = false;
    double accumulator = 0.0;
    double lastFrameSeconds = 0.0;
    long fixedSteps = 0;
    int frameRate = 60;
    bool opened = false;
    bool soundPending = false;
    bool firstFrameDone = false;
    bool quitRequested = false;
    int exitCode = 0;
    uint64_t serial = ++lastSerial;
    static inline uint64_t lastSerial = 0;
    static inline Application* instance = nullptr;
    static inline ScreenshotWriter screenshotWriter = nullptr;
};
