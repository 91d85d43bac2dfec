/*
 * Drives the game one frame at a time: input and time come first, then fixed steps, component and
 * system updates, an optional drawing, and the wait that sets the next frame's length. That
 * measured length feeds the clock of the following frame, and scaled time gathers in an
 * accumulator that decides how many fixed steps run. A silent sound device is installed at
 * construction and swapped for a real one once the back end is open, so the loop can use the
 * device without a null check. Quitting only raises a flag, which the loops test between frames.
 */
#include "engine/app/Application.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/app/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/PlayerPrefs.h"

// An empty variable counts as unset. With neither XDG_DATA_HOME nor HOME, the result is a relative
// path, so the data lands under the working directory.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/pocketpuzzle";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/pocketpuzzle";
    return "pocketpuzzle-data";
}

Application::Application(AppConfig config, std::unique_ptr<Platform> platform)
    : cfg(std::move(config)),
      backend(std::move(platform)),
      physicsWorld(std::make_unique<PhysicsWorld>()),
      mainScene("Main") {
    if (!backend) backend = cfg.headless ? Platform::CreateHeadless() : Platform::CreateWindow();
    physicsWorld->MakeCurrent();
    AddSystem(physicsWorld.get());
    // The first application alive keeps this slot; one made beside it runs normally, but the
    // static Quit calls reach the first.
    if (!instance) instance = this;
    audioDevice = AudioDevice::CreateNull();
    AudioDevice::SetCurrent(audioDevice.get());
    audioMixer.Attach(audioDevice.get());
    mainScene.MakeActive();
    TweenSystem::SetCurrent(&tweenSystem);
    AddSystem(&tweenSystem);
    frameRate = cfg.targetFrameRate > 0 ? cfg.targetFrameRate : 60;
    // The first frame counts as one frame at the target rate, so 60 headless frames are 1 s.
    lastFrameSeconds = 1.0 / frameRate;
    Time::Reset();
    Input::Reset();
}

Application::~Application() {
    // The scene is emptied here, in the body, while the physics world, sound device and back end
    // still exist for its components to let go of.
    mainScene.Clear(true);
    mainScene.EndFrame();
    if (opened) backend->Close();
    // Another application may have made its own device current since, and that one must stay.
    if (AudioDevice::Current() == audioDevice.get()) AudioDevice::SetCurrent(nullptr);
    audioDevice.reset();
    if (instance == this) instance = nullptr;
}

bool Application::Open() {
    if (opened) return true;
    if (!cfg.dataDir.empty()) PlayerPrefs::OpenIn(cfg.dataDir);
    opened = backend->Open(cfg);
    if (opened && cfg.soundAfterFirstFrame)
        soundPending = true;
    else if (opened)
        openSound();
    return opened;
}

void Application::openSound() {
    const bool wanted = cfg.sound == SoundOutput::Device || (cfg.sound == SoundOutput::Auto && !cfg.headless);
    if (!wanted) return;
    std::unique_ptr<AudioDevice> device = AudioDevice::CreateOpenAl();
    // No output (no sound card, no server): the silent device stays, the game goes on.
    if (!device->Open()) return;
    // The assignment destroys the silent device, so the current pointer and the mixer have to be
    // moved to the new one before anything else uses sound.
    audioDevice = std::move(device);
    AudioDevice::SetCurrent(audioDevice.get());
    audioMixer.Attach(audioDevice.get());
}

// Null and already added systems are ignored. The stable sort keeps systems of equal Order() in
// the order they were added. The pointers are not owned.
void Application::AddSystem(FrameSystem* system) {
    if (!system || std::find(systems.begin(), systems.end(), system) != systems.end()) return;
    systems.push_back(system);
    std::stable_sort(systems.begin(), systems.end(),
                     [](const FrameSystem* a, const FrameSystem* b) { return a->Order() < b->Order(); });
}

void Application::RemoveSystem(FrameSystem* system) {
    systems.erase(std::remove(systems.begin(), systems.end(), system), systems.end());
}

void Application::Frame() {
    if (!opened) Open();
    // After the first frame has reached the screen, before the second.
    if (soundPending && firstFrameDone) {
        soundPending = false;
        openSound();
    }
    if (!backend->PollEvents()) quitRequested = true;
    const bool inputThisFrame = Input::HasQueued();
    Input::BeginFrame();
    Time::BeginFrame(static_cast<float>(lastFrameSeconds));

    // Fixed steps on scaled time; the small slack keeps 1/60 s frames from drifting a step late.
    constexpr double step = Time::fixedDeltaTime;
    accumulator += Time::deltaTime();
    int steps = 0;
    // At 60 frames a second and normal time scale, frames add 0.0167 s: the first runs no step,
    // the next five run one each, and the sixth empties the accumulator.
    while (accumulator >= step - 1e-9 && steps < maxFixedStepsPerFrame) {
        Time::SetFixedStep(true);
        mainScene.FixedUpdate();
        // A copy (a system may come or go meanwhile) into storage kept from frame to frame.
        systemsNow.assign(systems.begin(), systems.end());
        // A system removed during this pass is still called from the copy, so it must stay alive
        // until the pass ends.
        for (FrameSystem* s : systemsNow) s->FixedStep(Time::fixedDeltaTime);
        Time::SetFixedStep(false);
        accumulator -= step;
        ++steps;
        ++fixedSteps;
    }
    // Drops a backlog the cap could not work off: if a frame adds 0.5 s, eight steps use 0.16 s
    // and the other 0.34 s is discarded. A remainder of one step or less is kept.
    if (steps == maxFixedStepsPerFrame && accumulator > step) accumulator = 0.0;

    mainScene.Update();
    mainScene.routines().Tick();
    systemsNow.assign(systems.begin(), systems.end());
    for (FrameSystem* s : systemsNow) s->Update(Time::deltaTime());
    audioDevice->Update();
    mainScene.LateUpdate();
    const bool window = backend->HasWindow();
    const bool drawn =
        !idleGovernor.Enabled() || idleGovernor.Decide(resting(inputThisFrame), lastFrameSeconds);
    // Set before drawing: a system's Draw may save the picture, which must not draw again.
    drawPending = !drawn;
    if (window && drawn) draw();
    mainScene.EndFrame();
    if (window && drawn) backend->Present();
    firstFrameDone = true;
    lastFrameSeconds = idleGovernor.Idle() ? backend->EndIdleFrame(idleGovernor.idleFrameRate)
                                           : backend->EndFrame(frameRate);
}

bool Application::resting(bool inputThisFrame) {
    const bool requested = drawRequested;
    // Cleared ahead of every early return, so one request holds for one decision only.
    drawRequested = false;
    if (requested || inputThisFrame || Input::GetMouseButton(0) || Input::touchCount() > 0) return false;
    if (tweenSystem.ActiveCount() > 0) return false;
    return isResting && isResting();
}

void Application::draw() {
    // A separate copy, not systemsNow: SaveScreenshot may draw while a pass is walking that
    // vector, and refilling it would break the pass.
    auto current = systems;
    for (FrameSystem* s : current) s->Draw();
}

void Application::RunFrames(long n) {
    for (long i = 0; i < n && !quitRequested; ++i) Frame();
}

int Application::Run() {
    if (!Open()) return 1;
    framesRun = 0;
    backend->RunLoop([this] {
        // Tested before each frame, so a budget of 0 plays none and a negative one never ends the
        // loop.
        if (quitRequested || (cfg.frames >= 0 && framesRun >= cfg.frames)) return false;
        Frame();
        ++framesRun;
        return true;
    });
    // A failed screenshot turns status 0 into 1 but leaves an earlier error status as it was.
    if (!cfg.screenshot.empty() && !SaveScreenshot(cfg.screenshot)) exitCode = exitCode ? exitCode : 1;
    return exitCode;
}

bool Application::SaveScreenshot(const std::string& path) {
    // An idle frame left the back buffer behind the state: the picture is drawn first.
    if (drawPending && backend->HasWindow()) {
        // Cleared before drawing, otherwise a Draw that saves the picture would come back here and
        // recurse.
        drawPending = false;
        draw();
    }
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!backend->ReadPixels(rgba, w, h)) {
        Log::Error("Screenshot needs a window: {}", path);
        return false;
    }
    if (!screenshotWriter) {
        Log::Error("No screenshot writer is installed: {}", path);
        return false;
    }
    return screenshotWriter(path, rgba, w, h);
}

void Application::Quit() {
    if (instance) instance->quitRequested = true;
}

void Application::Quit(const std::string& errorLine) {
    // The reason the game ends is not a diagnostic: with the log switched off it still goes out.
    if (Log::IsEnabled())
        Log::Error("{}", errorLine);
    else
        std::fprintf(stderr, "[error] %s\n", errorLine.c_str());
    if (instance) {
        instance->quitRequested = true;
        instance->exitCode = 1;
    }
}
