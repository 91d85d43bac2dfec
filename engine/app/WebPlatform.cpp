// The browser back end: a WebGL 2 context on the page's canvas, touch and mouse into the one pointer
// model (the first finger is pointer 0, as on the desktop), the browser's frame callback as the
// frame loop, the canvas sized to the page times the device pixel ratio (capped, for the fill
// rate of phones), the CSS safe-area insets as the game's safe area, and a pause while the page
// is hidden. Sound (OpenAL on Web Audio) starts on the first touch, click or key, as browsers allow
// it only then, and rests while the page is hidden.
#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/app/Input.h"
#include "engine/app/Platform.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/GpuContext.h"
#include "engine/storage/PreferenceStore.h"

// clang-format off
EM_JS(int, pp_safe_inset, (int side), {
    var probe = document.getElementById('pp-safe-probe');
    if (!probe) return 0;
    var s = getComputedStyle(probe);
    var v = [s.paddingTop, s.paddingBottom, s.paddingLeft, s.paddingRight][side];
    return Math.round(parseFloat(v) || 0);
});
EM_JS(void, pp_open_url, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });
EM_JS(void, pp_publish_state, (const char* json), {
    window.pocketPuzzle = window.pocketPuzzle || {};
    try { window.pocketPuzzle.state = JSON.parse(UTF8ToString(json)); } catch (e) {}
});
EM_JS(void, pp_first_picture, (), {
    if (Module.onFirstPicture) Module.onFirstPicture();
});
EM_JS(void, pp_flush_files, (), {
    // One flush at a time; a write during a flush asks for one more.
    if (Module.ppFlushing) { Module.ppFlushAgain = true; return; }
    Module.ppFlushing = true;
    FS.syncfs(false, function(err) {
        Module.ppFlushing = false;
        if (err) console.warn('progress flush failed', err);
        if (Module.ppFlushAgain) { Module.ppFlushAgain = false; _pp_flush_files_again(); }
    });
});
// Browsers start an audio context suspended until the page is touched, and count as a touch only
// what ends one (touchend, pointerup, click) or a key; Emscripten's own resume listens on
// touchstart, once each, so a phone stays silent. Every such event asks again (an interruption can
// suspend a context later too); a hidden page suspends them and its return resumes them.
EM_JS(void, pp_audio_follow_input, (), {
    var kinds = ['pointerdown', 'pointerup', 'touchstart', 'touchend', 'mousedown', 'click', 'keydown'];
    var contexts = function() {
        var out = [];
        if (typeof AL !== 'undefined' && AL.contexts)
            for (var id in AL.contexts)
                if (AL.contexts[id] && AL.contexts[id].audioCtx) out.push(AL.contexts[id].audioCtx);
        return out;
    };
    var unlocked = false;
    var hidden = false;
    var tryResume = function() {
        if (hidden) return;
        contexts().forEach(function(c) {
            if (c.state === 'running' || c.state === 'closed') return;
            c.resume().then(function() { unlocked = unlocked || c.state === 'running'; }, function() {});
        });
    };
    kinds.forEach(function(k) { window.addEventListener(k, tryResume, true); });
    document.addEventListener('visibilitychange', function() {
        hidden = document.hidden;
        contexts().forEach(function(c) {
            if (hidden && c.state === 'running') c.suspend();
            else if (!hidden && unlocked && c.state === 'suspended') c.resume();
        });
    });
    window.pocketPuzzle = window.pocketPuzzle || {};
    // For the browser tests: "running", "suspended", or "none" without a sound context.
    window.pocketPuzzle.audioState = function() {
        var c = contexts();
        return c.length ? c[0].state : 'none';
    };
});
// clang-format on

namespace {

constexpr const char* kCanvas = "#canvas";
// Above this many device pixels per CSS pixel the canvas stops growing: a phone at 3x would fill
// nine times the pixels for a picture the eye barely tells apart.
constexpr double kMaxPixelRatio = 2.0;

class WebPlatform final : public Platform {
public:
    bool Open(const AppConfig& config) override {
        EmscriptenWebGLContextAttributes attrs;
        emscripten_webgl_init_context_attributes(&attrs);
        attrs.majorVersion = 2;
        attrs.minorVersion = 0;
        attrs.alpha = false;
        attrs.depth = true;
        attrs.stencil = true;
        // The page's canvas does not multisample: the renderer smooths its own edges.
        attrs.antialias = false;
        attrs.preserveDrawingBuffer = false;
        // The renderer needs WebGL 2 alone; turning on every extension the browser offers costs two
        // waits on the GPU process each (some 30 of them, 0.1-0.2 s before the first frame).
        attrs.enableExtensionsByDefault = false;
        context = emscripten_webgl_create_context(kCanvas, &attrs);
        if (context <= 0) {
            Log::Error("WebGL 2 is not available in this browser ({})", int(context));
            return false;
        }
        emscripten_webgl_make_context_current(context);
        updateSize();
        (void)config;
        emscripten_set_touchstart_callback(kCanvas, this, true, &WebPlatform::onTouch);
        emscripten_set_touchmove_callback(kCanvas, this, true, &WebPlatform::onTouch);
        emscripten_set_touchend_callback(kCanvas, this, true, &WebPlatform::onTouch);
        emscripten_set_touchcancel_callback(kCanvas, this, true, &WebPlatform::onTouch);
        emscripten_set_mousedown_callback(kCanvas, this, true, &WebPlatform::onMouse);
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, &WebPlatform::onMouse);
        emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true,
                                          &WebPlatform::onMouse);
        emscripten_set_wheel_callback(kCanvas, this, true, &WebPlatform::onWheel);
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, &WebPlatform::onResize);
        emscripten_set_visibilitychange_callback(this, false, &WebPlatform::onVisibility);
        // The progress store's file lives in IndexedDB: every write-through goes there too.
        PreferenceStore::onWritten = [] { pp_flush_files(); };
        pp_audio_follow_input();
        last = emscripten_get_now();
        return true;
    }

    void Close() override {
        if (context > 0) {
            GpuContext::End();
            emscripten_webgl_destroy_context(context);
        }
        context = 0;
    }

    bool PollEvents() override {
        if (resized) updateSize();
        resized = false;
        return true;
    }

    double EndFrame(int) override {
        const double now = emscripten_get_now();
        const double dt = (now - last) / 1000.0;
        last = now;
        return dt;
    }

    // The page may hold a picture of its own over the canvas until the game's first one is drawn:
    // it goes in the same frame as that one shows.
    void Present() override {
        if (presented) return;
        presented = true;
        pp_first_picture();
    }

    bool HasWindow() const override { return context > 0; }

    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override {
        if (context <= 0) return false;
        width = Screen::width();
        height = Screen::height();
        std::vector<uint8_t> flipped(size_t(width) * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
        rgba.resize(flipped.size());
        const size_t row = size_t(width) * 4;
        for (int y = 0; y < height; ++y)
            std::copy_n(flipped.data() + (height - 1 - y) * row, row, rgba.data() + y * row);
        return true;
    }

    void OpenURL(const std::string& url) override {
        Log::Info("OpenURL {}", url);
        pp_open_url(url.c_str());
    }

    bool HasHostPage() const override { return true; }
    void PublishState(const std::string& json) override { pp_publish_state(json.c_str()); }

    void RunLoop(std::function<bool()> frame) override {
        loopFrame = std::move(frame);
        emscripten_set_main_loop_arg(&WebPlatform::tick, this, 0, 1);
    }

private:
    static void tick(void* self) {
        auto* p = static_cast<WebPlatform*>(self);
        // A hidden page plays nothing; the clock restarts when it shows again, so no long frame
        // lands on the game.
        if (p->hidden) {
            p->last = emscripten_get_now();
            return;
        }
        if (!p->loopFrame()) emscripten_cancel_main_loop();
    }

    void updateSize() {
        double cssW = 0, cssH = 0;
        emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
        ratio = std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio);
        if (ratio <= 0.0) ratio = 1.0;
        const int w = std::max(1, int(std::lround(cssW * ratio)));
        const int h = std::max(1, int(std::lround(cssH * ratio)));
        emscripten_set_canvas_element_size(kCanvas, w, h);
        Screen::SetSize(w, h);
        auto px = [this](int side) { return int(std::lround(pp_safe_inset(side) * ratio)); };
        Screen::SetSafeInsets({px(0), px(1), px(2), px(3)});
    }

    glm::vec2 toScreen(double cssX, double cssY) const {
        return {float(cssX * ratio), float(Screen::height() - cssY * ratio)};
    }

    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
        auto* p = static_cast<WebPlatform*>(self);
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged) continue;
            const glm::vec2 at = p->toScreen(double(t.targetX), double(t.targetY));
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
                int id = 0;
                while (std::any_of(p->fingers.begin(), p->fingers.end(),
                                   [&](auto& f) { return f.second == id; }))
                    ++id;
                p->fingers[t.identifier] = id;
                Input::Press(at, id);
                continue;
            }
            auto it = p->fingers.find(t.identifier);
            if (it == p->fingers.end()) continue;
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                Input::Move(at, it->second);
            } else {
                Input::Release(at, it->second);
                p->fingers.erase(it);
            }
        }
        return EM_TRUE;  // no page scroll, zoom or emulated mouse
    }

    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
        auto* p = static_cast<WebPlatform*>(self);
        if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
        const glm::vec2 at = p->toScreen(double(e->targetX), double(e->targetY));
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
            p->mouseDown = true;
            Input::Press(at);
        } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
            if (!p->mouseDown) return EM_FALSE;
            p->mouseDown = false;
            Input::Release(at);
        } else {
            Input::Move(at);
        }
        return type == EMSCRIPTEN_EVENT_MOUSEMOVE ? EM_FALSE : EM_TRUE;
    }

    static EM_BOOL onWheel(int, const EmscriptenWheelEvent* e, void*) {
        Input::Push({PointerEvent::Kind::Wheel, 0, {}, float(e->deltaY < 0 ? 1 : e->deltaY > 0 ? -1 : 0)});
        return EM_TRUE;
    }

    static EM_BOOL onResize(int, const EmscriptenUiEvent*, void* self) {
        static_cast<WebPlatform*>(self)->resized = true;
        return EM_FALSE;
    }

    static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
        static_cast<WebPlatform*>(self)->hidden = e->hidden;
        return EM_FALSE;
    }

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::function<bool()> loopFrame;
    std::map<long, int> fingers;
    double last = 0.0;
    double ratio = 1.0;
    bool resized = false;
    bool hidden = false;
    bool mouseDown = false;
    bool presented = false;
};

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void pp_flush_files_again() { pp_flush_files(); }

std::unique_ptr<Platform> Platform::CreateWindow() { return std::make_unique<WebPlatform>(); }
