// The object the notch query answers through. The answer may come from another thread on a
// phone, so the handler only stores what it is told and forwards the derived safe rectangle.
#pragma once

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

/// The cutout as the notch query reports it: screen pixels, y from the top.
struct NotchScreenInfo {
    int left = 0, right = 0, top = 0, bottom = 0;
};

class NotchScreenCallback {
public:
    /// x = left, y = top, width = right - left, height = bottom - top, as reported.
    static inline Rect Cutout;
    static inline bool HasNotch = false;
    /// Called with the safe rectangle derived from a reported cutout.
    UIEvent<Rect> OnSafeAreaReady;

    /// The query's answer.
    void onResult(bool hasNotch, const NotchScreenInfo& screen);
};
