// The loop list's controller on a scroll view: it anchors the content by the list's direction,
// turns the scroll position into the visible window of depths and hands it to every cell source,
// and scrolls to a depth at once or over time. Only the cells in view, plus one ahead, are live.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/ui/loopview/UILoopViewTypes.h"

class RectTransform;
class ScrollRect;
class UILoopViewCellSource;

class UILoopViewController : public Component {
public:
    ScrollRect* _scrollRect = nullptr;
    RectTransform* _viewport = nullptr;
    RectTransform* _content = nullptr;
    UILoopViewDirection _direction = UILoopViewDirection::Top;
    std::vector<UILoopViewCellSource*> _sourceLst;
    RectTransform* _cellPool = nullptr;
    /// The content's length along the axis.
    float contentDepth = 0.0f;

    /// Anchors the content, makes the cell pool, initialises the sources and listens to the scroll.
    void Awake() override;
    void OnDestroy() override;

    UILoopViewDirection Direction() const { return _direction; }
    RectTransform* CellPool() const { return _cellPool; }

    /// The visible window for a normalized scroll position (0 at the left / bottom end).
    VectorRange GetRange(glm::vec2 normalizedPosition) const;
    VectorRange GetCurrrntRange() const;
    void OnScrollPositionChanged(glm::vec2 normalizedPosition);
    /// The scroll position that centres `depth` in the viewport, clamped to the content.
    glm::vec2 DepthToNormalized(float depth) const;
    /// Scrolls so that `depth` is centred: at once when `duration` is 0 or less (the cells of the
    /// new window load before it returns), else over `duration` seconds with dragging off;
    /// `callback` runs when it arrives.
    void ScrollToDepth(float depth, float duration, std::function<void()> callback = {});
    /// Stops an animated scroll, switches dragging back on and runs `callback`.
    void StopScrollToDepth(std::function<void()> callback = {});
    bool IsScrolling() const { return scrollCoro.IsRunning(); }
    /// Sets the content's length along the axis.
    void ResizeContent(float changedDepth);
    void CloseScrollDragEnable();
    void ResetScrollDragEnable();

private:
    Routine scrollTo(glm::vec2 to, float duration, std::function<void()> callback);
    RoutineHandle scrollCoro;
    int listener = 0;
};
