/*
 * Turns a safe rectangle in screen pixels into the offsets of a stretched panel. Awake finds the
 * panel, Start applies the adaptor's current rectangle before subscribing to later ones, and
 * OnDestroy unsubscribes through a weak reference.
 */
#include "game/ui/SafeArea.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/ui/SafeAreaAdaptor.h"

void SafeArea::Awake() {
    Panel = GetComponent<RectTransform>();
    if (!Panel) {
        Log::Error("SafeArea on {} has no RectTransform", gameObject().name());
        gameObject().scene().Destroy(this);
    }
}

void SafeArea::Start() {
    if (!Panel) return;
    SafeAreaAdaptor* live = SafeAreaAdaptor::Instance();
    adaptor = live;
    ApplySafeArea(live->SafeArea());
    listener = live->OnSafeAreaUpdate.AddListener([this](Rect r) { ApplySafeArea(r); });
}

void SafeArea::OnDestroy() {
    if (listener)
        if (SafeAreaAdaptor* live = adaptor.Get()) live->OnSafeAreaUpdate.RemoveListener(listener);
}

void SafeArea::ApplySafeArea(const Rect& r) {
    if (!Panel) return;
    Canvas* canvas = Panel->canvas();
    float scale = canvas ? canvas->rootCanvas()->scaleFactor() : 1.0f;
    // Offsets are in canvas units, so pixels are divided by the root canvas's scale; a scale of 0
    // or less counts as 1.
    float s = scale > 0 ? 1.0f / scale : 1.0f;
    float W = float(Screen::width()), H = float(Screen::height());
    // Adding zero turns a margin of -0 into 0 for the log line.
    glm::vec2 margins = glm::vec2(-(W - (r.x + r.width)), -(H - (r.y + r.height))) + 0.0f;
    // The upper offsets are negative, pulling the edge inwards: a 1000 pixel wide screen whose
    // safe area ends at 960 gives -40, or -20 at a canvas scale of 2.
    Panel->SetOffsetMax(margins * s);
    Panel->SetOffsetMin(glm::vec2(r.x, r.y) * s);
    Log::Info(
        "offsetMin ({:.2f}, {:.2f}) offsetMax ({:.2f}, {:.2f}) safeArea (x:{:.2f}, y:{:.2f}, width:{:.2f}, "
        "height:{:.2f})",
        r.x, r.y, margins.x, margins.y, r.x, r.y, r.width, r.height);
}
