// Reads the screen's notch once and answers the safe rectangle: derived from the cutout when
// there is a notch, else the platform's safe area. On phones the notch library answers; on the
// desktop the query answers from the --safe-area setting (a top inset is a notch band across
// the top). One per process (Singleton); the safe-area adaptor listens to its updates.
#pragma once

#include <functional>
#include <memory>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"
#include "game/common/Singleton.h"
#include "game/ui/NotchScreenCallback.h"

class AnroidNotchScreen : public Singleton<AnroidNotchScreen> {
public:
    /// Safe rectangles derived from later notch answers.
    UIEvent<Rect> OnSafeAreaUpdate;

    void Awake() override;
    void OnDestroy() override;

    /// The current safe rectangle, screen pixels from the bottom left.
    Rect SafeArea() const;

    /// The safe rectangle for a cutout on a W x H screen (pixels).
    static Rect SafeAreaFromCutout(const Rect& cutout, int width, int height);

    /// Asks for the notch; the default answers from Screen::safeInsets(). Tests may replace it.
    using Query = std::function<void(NotchScreenCallback& callback)>;
    static void SetQuery(Query query);

private:
    void HandleSafeReady(Rect r);
    std::unique_ptr<NotchScreenCallback> callback;
    static inline Query query;
};
