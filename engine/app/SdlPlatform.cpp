// The window back end: SDL2 window with an OpenGL ES 3.0 context; mouse and touch feed the one
// pointer model (first finger and the left button are pointer 0).
#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "engine/app/Input.h"
#include "engine/app/Platform.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/GpuContext.h"

namespace {
// Owns the SDL window and its GL context. PollEvents translates SDL events into Input calls in
// bottom-left pixels, using the sizes UpdateSize last stored, and both EndFrame forms measure time
// from the shared lastTicks.
class SdlPlatform final : public Platform {
public:
    // Also releases the window of an Open that failed at the context.
    ~SdlPlatform() override { Close(); }

    bool Open(const AppConfig& config) override {
        // Without a display SDL falls back to a driver that draws nowhere: a game nobody sees,
        // at full speed. A driver the user names (SDL_VIDEODRIVER) is taken as asked.
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        // A variable that is set but empty counts as not set, here and in the helper below.
        const bool named = asked && *asked;
        auto set = [](const char* name) {
            const char* value = std::getenv(name);
            return value && *value;
        };
        if (!named && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
            noDisplay = true;
            Log::Error("No display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)");
            return false;
        }
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error("SDL_Init failed: {}", SDL_GetError());
            return false;
        }
        // The name can be null, and a std::string must not be built from a null pointer.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        // A display variable may be set and SDL still settle on a driver that shows nothing, so
        // its choice is checked again after SDL_Init.
        if (!named && (driver == "offscreen" || driver == "dummy")) {
            noDisplay = true;
            Log::Error("No display to open a window on (SDL chose the {} video driver)", driver);
            return false;
        }
        // Otherwise SDL makes mouse events out of touches and touches out of mouse events, and one
        // tap would reach Input twice, once through the mouse cases and once through Finger.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        // No SDL_HINT_OPENGL_ES_DRIVER: on X11 SDL then makes the ES context through GLX where
        // GLX offers ES profiles (Mesa does), else through EGL. Mesa's software rasteriser hands
        // finished frames to the X server through shared memory under GLX, but copies them down
        // the X socket under EGL: at 1080x1920 under Xvfb that copy took 9 ms a frame.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        // The GL attributes have to be set before the window is created, since SDL chooses the
        // window's pixel format and the context from them.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        // The screen does not multisample: the renderer smooths its own edges.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  config.width, config.height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
        if (!window) {
            Log::Error("SDL_CreateWindow failed: {}", SDL_GetError());
            return false;
        }
        context = SDL_GL_CreateContext(window);
        if (!context) {
            Log::Error("OpenGL ES 3.0 context failed: {}", SDL_GetError());
            return false;
        }
        SDL_GL_MakeCurrent(window, context);
        // Swaps do not wait for the display's refresh; the delay in EndFrame sets the pace.
        SDL_GL_SetSwapInterval(0);
        // Needed before the first pointer event, because ToScreen scales by the sizes stored here.
        UpdateSize();
        Screen::SetSafeInsets(config.safeArea);
        // Starts the frame clock, so the first EndFrame measures from here and not from a counter
        // value of zero.
        lastTicks = SDL_GetPerformanceCounter();
        return true;
    }

    void Close() override {
        // GPU resources released after this skip GL: their context is gone.
        if (context) GpuContext::End();
        // The context goes before the window it was made for.
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (window || context) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // Null handles let Close run again, as it does from the destructor, without releasing
        // anything twice, and make HasWindow answer false.
        context = nullptr;
        window = nullptr;
    }

    bool PollEvents() override {
        SDL_Event e;
        bool keepGoing = true;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    // The loop still drains the remaining events; the quit is reported once the
                    // queue is empty.
                    keepGoing = false;
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT) Input::Press(ToScreen(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT) Input::Release(ToScreen(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    // Sent with no button held too: without a touch to move, Input then only
                    // updates the pointer position.
                    Input::Move(ToScreen(e.motion.x, e.motion.y));
                    break;
                case SDL_MOUSEWHEEL:
                    // The position stays empty because Input ignores it for wheel events.
                    Input::Push({PointerEvent::Kind::Wheel, 0, {}, float(e.wheel.y)});
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERUP:
                case SDL_FINGERMOTION:
                    Finger(e.tfinger);
                    break;
                default:
                    break;
            }
        }
        return keepGoing;
    }

    // Sleeps for what is left of the target time, cut to whole milliseconds: at 60 frames a
    // second, after 5 ms of work, about 11.67 ms remain and 11 are slept. A target of zero or less
    // means no wait.
    double EndFrame(int targetFrameRate) override {
        if (targetFrameRate > 0) {
            double target = 1.0 / targetFrameRate;
            double elapsed = Since(lastTicks);
            if (elapsed < target) SDL_Delay(static_cast<Uint32>((target - elapsed) * 1000.0));
        }
        // Read after the sleep, so the result includes the wait and any oversleep. The same
        // reading starts the next frame, so no time is lost between the two.
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = double(now - lastTicks) / double(SDL_GetPerformanceFrequency());
        lastTicks = now;
        return dt;
    }

    // Paces like EndFrame but sleeps on the event queue: at 10 frames a second, after 20 ms of
    // work, it waits up to 80 ms unless an event comes first.
    double EndIdleFrame(int targetFrameRate) override {
        if (targetFrameRate > 0) {
            const double target = 1.0 / targetFrameRate;
            const double elapsed = Since(lastTicks);
            // Leaves the event queued for the next frame's PollEvents.
            if (elapsed < target)
                SDL_WaitEventTimeout(nullptr, static_cast<int>((target - elapsed) * 1000.0));
        }
        // Measured, not assumed, since an event may have cut the wait short.
        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt = double(now - lastTicks) / double(SDL_GetPerformanceFrequency());
        lastTicks = now;
        return dt;
    }

    void Present() override { SDL_GL_SwapWindow(window); }
    bool NoDisplay() const override { return noDisplay; }
    bool HasWindow() const override { return window != nullptr; }

    // Reads the back buffer, so it has to run before Present: a swap leaves that buffer's content
    // undefined.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override {
        if (!window) return false;
        SDL_GL_GetDrawableSize(window, &width, &height);
        // The cast comes first so that the product is computed in size_t and not in int.
        std::vector<uint8_t> flipped(static_cast<size_t>(width) * height * 4);
        // Rows are stored without padding, as the row length of width * 4 below expects.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
        rgba.resize(flipped.size());
        size_t row = static_cast<size_t>(width) * 4;
        // GL delivers the bottom row first, so the rows are copied in reverse: with a height of 4,
        // output row 0 comes from row 3.
        for (int y = 0; y < height; ++y)
            std::copy_n(flipped.data() + (height - 1 - y) * row, row, rgba.data() + y * row);
        return true;
    }

    void OpenURL(const std::string& url) override {
        Log::Info("OpenURL {}", url);
        // A failure is only logged; the caller is not told.
        if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("OpenURL failed: {}", SDL_GetError());
    }

private:
    // The tick value must be an earlier one, because the unsigned subtraction would wrap around
    // otherwise.
    static double Since(Uint64 ticks) {
        return double(SDL_GetPerformanceCounter() - ticks) / double(SDL_GetPerformanceFrequency());
    }
    // Keeps two sizes: the drawable in pixels, which becomes the Screen size, and the window in
    // the units of mouse events. The two can differ on a scaled display.
    void UpdateSize() {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        Screen::SetSize(w, h);
        SDL_GetWindowSize(window, &windowW, &windowH);
    }
    // Scales window units to pixels and flips y. With a 400x600 window on an 800x1200 drawable,
    // (100, 50) becomes (200, 1100). A window size of zero falls back to a scale of 1.
    glm::vec2 ToScreen(int x, int y) const {
        float sx = windowW > 0 ? float(Screen::width()) / windowW : 1.0f;
        float sy = windowH > 0 ? float(Screen::height()) / windowH : 1.0f;
        return {x * sx, Screen::height() - y * sy};
    }
    // Maps SDL's finger ids to small numbers, since Input treats only finger 0 as the primary
    // pointer.
    void Finger(const SDL_TouchFingerEvent& f) {
        int id;
        auto it = fingers.find(f.fingerId);
        if (it == fingers.end()) {
            // Takes the lowest number no other finger holds: with 0 and 1 down, lifting 0 lets the
            // next finger become 0 while the other stays 1.
            id = 0;
            while (std::any_of(fingers.begin(), fingers.end(), [&](auto& p) { return p.second == id; })) ++id;
            fingers[f.fingerId] = id;
        } else {
            id = it->second;
        }
        // SDL gives touch positions as fractions of the window, so y 0.25 at a height of 800
        // becomes 600.
        glm::vec2 p{f.x * Screen::width(), Screen::height() - f.y * Screen::height()};
        if (f.type == SDL_FINGERDOWN)
            Input::Press(p, id);
        else if (f.type == SDL_FINGERMOTION)
            Input::Move(p, id);
        else {
            Input::Release(p, id);
            // Frees the number for the next finger; without this a lifted first finger would keep
            // 0 taken.
            fingers.erase(f.fingerId);
        }
    }

    SDL_Window* window = nullptr;
    bool noDisplay = false;
    SDL_GLContext context = nullptr;
    // Performance counter value at which the current frame began.
    Uint64 lastTicks = 0;
    int windowW = 0, windowH = 0;
    // SDL finger id to pointer number, for fingers currently tracked; no two share a number.
    std::map<SDL_FingerID, int> fingers;
};
}  // namespace

// The window does not exist until Open is called on the result.
std::unique_ptr<Platform> Platform::CreateWindow() { return std::make_unique<SdlPlatform>(); }
