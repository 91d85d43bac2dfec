// A platform back end: owns the window (or none), reads device input into the pointer model,
// paces frames and presents them. One implementation per file: SdlPlatform, HeadlessPlatform,
// WebPlatform.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AppConfig.h"

class Platform {
public:
    virtual ~Platform() = default;
    /// Opens the window or the virtual device; false with an error line when it cannot.
    virtual bool Open(const AppConfig& config) = 0;
    virtual void Close() {}
    /// Reads pending device events into Input; false when the user asked to quit.
    virtual bool PollEvents() = 0;
    /// Seconds the frame that just ended lasted; waits to keep the target rate in a window.
    virtual double EndFrame(int targetFrameRate) = 0;
    /// EndFrame for a frame of the quiet idle: the wait may end early when input arrives.
    virtual double EndIdleFrame(int targetFrameRate) { return EndFrame(targetFrameRate); }
    virtual void Present() {}
    virtual bool HasWindow() const = 0;
    /// Open failed because there is no display to put a window on (no X or Wayland display, so
    /// the window would be invisible).
    virtual bool NoDisplay() const { return false; }
    /// Reads the last frame as RGBA rows from the top; false without a window.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
        (void)rgba, (void)width, (void)height;
        return false;
    }
    /// Opens a link in the system's browser or mail program (logged when headless).
    virtual void OpenURL(const std::string& url) = 0;
    /// Runs `frame` until it answers false. The browser's form hands it to the browser's frame
    /// callback and never returns, so `frame` must not reach into its caller's stack.
    virtual void RunLoop(std::function<bool()> frame) {
        while (frame()) {
        }
    }
    /// A page hosts the game and reads what PublishState sends (the browser). Elsewhere nothing
    /// reads it, so the game does not gather it.
    virtual bool HasHostPage() const { return false; }
    /// Publishes a short text for whoever hosts the game (the page reads it in browser tests).
    virtual void PublishState(const std::string& json) { (void)json; }

    static std::unique_ptr<Platform> CreateHeadless();
    static std::unique_ptr<Platform> CreateWindow();
};
