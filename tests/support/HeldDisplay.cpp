#include "tests/support/HeldDisplay.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

// A local display (":N" or ":N.S") whose server's socket is there: worth waiting for. A stale
// DISPLAY or a remote one gets one try.
bool serverListens(const std::string& name) {
    if (name.empty() || name[0] != ':') return false;
    // Up to the screen number, if any (npos - 1 still reads to the end).
    const std::string number = name.substr(1, name.find('.') - 1);
    std::error_code ignored;
    return std::filesystem::exists("/tmp/.X11-unix/X" + number, ignored);
}

}  // namespace

bool HoldDisplay(double seconds) {
    static Display* held = nullptr;
    if (held) return true;
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return false;
    const bool wait = serverListens(name);
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!(held = XOpenDisplay(name))) {
        if (!wait || std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The pointer goes to the screen's last pixel, outside every window (they open centred and
    // smaller than the screen). Left at the centre it lies inside them all, and each window that
    // opens or closes over a test's window hands that window a crossing, which arrives as a
    // pointer move to the centre: one in the frame of a scripted press moves the press there.
    const int screen = DefaultScreen(held);
    XWarpPointer(held, None, RootWindow(held, screen), 0, 0, 0, 0, DisplayWidth(held, screen) - 1,
                 DisplayHeight(held, screen) - 1);
    XFlush(held);
    // Never closed: the process's end closes it, after the last window has gone.
    return true;
}
