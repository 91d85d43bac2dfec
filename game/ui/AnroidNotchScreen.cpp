/*
 * Asks a query for the screen's notch and turns the answer into a safe rectangle. The answer goes
 * to the callback's onResult, which stores it in static fields and, for a notch, fires the event
 * that HandleSafeReady passes on to OnSafeAreaUpdate. SafeArea works the rectangle out afresh from
 * those fields on each call.
 */
#include "game/ui/AnroidNotchScreen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace {
// The desktop stand-in for the notch library: a top inset is a band across the top.
void desktopQuery(NotchScreenCallback& callback) {
    SafeInsets in = Screen::safeInsets();
    if (in.top <= 0) {
        callback.onResult(false, {});
        return;
    }
    callback.onResult(true, {0, Screen::width(), 0, in.top});
}
// The cutout only tells of the notch; insets the platform reports elsewhere (a home indicator
// along the bottom, rounded corners) still hold, so the safe rectangle keeps clear of both.
Rect withPlatformInsets(const Rect& r) {
    const glm::vec4 p = Screen::safeArea();
    const float x0 = std::max(r.x, p.x), y0 = std::max(r.y, p.y);
    const float x1 = std::min(r.x + r.width, p.x + p.z), y1 = std::min(r.y + r.height, p.y + p.w);
    // Rectangles that do not overlap would give a negative size, so it is held at zero.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

void NotchScreenCallback::onResult(bool hasNotch, const NotchScreenInfo& screen) {
    HasNotch = hasNotch;
    // Without a notch no event fires and Cutout keeps its old value, so Cutout means something
    // only while HasNotch is true.
    if (!hasNotch) return;
    Cutout = {float(screen.left), float(screen.top), float(screen.right - screen.left),
              float(screen.bottom - screen.top)};
    OnSafeAreaReady.Invoke(AnroidNotchScreen::SafeAreaFromCutout(Cutout, Screen::width(), Screen::height()));
}

void AnroidNotchScreen::SetQuery(Query q) { query = std::move(q); }

void AnroidNotchScreen::Awake() {
    // A second instance stops here and never gets a callback, which is why OnDestroy tests for
    // one.
    if (instance.Get() && instance.Get() != this) return;
    callback = std::make_unique<NotchScreenCallback>();
    // The listener goes on before the query runs, because desktopQuery answers at once and its
    // event would otherwise be lost.
    callback->OnSafeAreaReady.AddListener([this](Rect r) { HandleSafeReady(r); });
    if (query)
        query(*callback);
    else
        desktopQuery(*callback);
}

void AnroidNotchScreen::OnDestroy() {
    if (callback) callback->OnSafeAreaReady.RemoveAllListeners();
}

void AnroidNotchScreen::HandleSafeReady(Rect r) { OnSafeAreaUpdate.Invoke(withPlatformInsets(r)); }

Rect AnroidNotchScreen::SafeArea() const {
    if (NotchScreenCallback::HasNotch)
        return withPlatformInsets(
            SafeAreaFromCutout(NotchScreenCallback::Cutout, Screen::width(), Screen::height()));
    glm::vec4 s = Screen::safeArea();
    return {s.x, s.y, s.z, s.w};
}

Rect AnroidNotchScreen::SafeAreaFromCutout(const Rect& c, int width, int height) {
    const float W = float(width), H = float(height);
    const float x = c.x, y = c.y, w = c.width, h = c.height, R = x + w, B = y + h;
    if (w > x) {
        if (h <= y) return h * W <= R * H ? Rect{0, B, W, H - B} : Rect{R, 0, W - R, H};
        // Gives up the smaller of a full-width strip and a full-height one. On a 1080 x 2400
        // screen with an 80-pixel band across the top, 80 * 1080 is less than 1080 * 2400, so the
        // result is {0, 0, 1080, 2320}.
        return B * W <= R * H ? Rect{0, 0, W, H - B} : Rect{R, 0, W - R, H};
    }
    if (h <= y) return w * H < h * W ? Rect{0, B, W, H - B} : Rect{0, 0, W - R, H};
    return B * W <= w * H ? Rect{0, 0, W, H - B} : Rect{0, 0, W - R, H};
}
