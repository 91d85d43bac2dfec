/*
 * Maps the scroll view's normalized position to a window in the content's space for the cell
 * sources, and maps a depth back to a position when asked to scroll there. Awake prepares the
 * content, the pool and the sources before it subscribes to scroll events, so an event finds them
 * ready. An animated scroll is a single routine held in scrollCoro, and a new request stops the
 * one before it.
 */
#include "game/ui/loopview/UILoopViewController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/common/DelayToInvoke.h"
#include "game/ui/loopview/UILoopViewCellSource.h"

namespace {

bool vertical(UILoopViewDirection d) {
    return d == UILoopViewDirection::Top || d == UILoopViewDirection::Bottom;
}

}  // namespace

void UILoopViewController::Awake() {
    if (!_scrollRect) _scrollRect = GetComponent<ScrollRect>();
    if (_scrollRect) {
        if (!_viewport)
            _viewport = _scrollRect->viewport ? _scrollRect->viewport : GetComponent<RectTransform>();
        if (!_content) _content = _scrollRect->content;
    }
    // The content is pinned to the start edge and stretched across the other axis. Its pivot lies
    // on that edge, so positions inside it are measured from where the list starts.
    if (_content) {
        switch (_direction) {
            case UILoopViewDirection::Left:
                _content->Set({0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {contentDepth, 0.0f});
                break;
            case UILoopViewDirection::Top:
                _content->Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, contentDepth});
                break;
            case UILoopViewDirection::Right:
                _content->Set({1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}, {0.0f, 0.0f}, {contentDepth, 0.0f});
                break;
            case UILoopViewDirection::Bottom:
                _content->Set({0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, contentDepth});
                break;
        }
    }
    if (_scrollRect) {
        _scrollRect->horizontal = !vertical(_direction);
        _scrollRect->vertical = vertical(_direction);
    }
    // Queued cells wait out of sight in the pool.
    if (!_cellPool && !_sourceLst.empty()) {
        Transform* found = transform().Find("_cell_pool");
        if (found) {
            _cellPool = found->gameObject().GetComponent<RectTransform>();
        } else {
            GameObject* pool = gameObject().scene().CreateObject("_cell_pool", &transform());
            pool->transform().SetSiblingIndex(0);
            _cellPool = EnsureRect(*pool);
            const glm::vec2 v = _viewport ? _viewport->rect().size() : glm::vec2(0.0f);
            _cellPool->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, -v, {0.0f, 0.0f});
            pool->SetActive(false);
        }
    }
    for (UILoopViewCellSource* source : _sourceLst) {
        if (!source) continue;
        if (RectTransform* r = EnsureRect(source->gameObject()); r && _content) {
            // The source shrinks to a point on the content's start edge, so cell positions counted
            // from that edge serve as local positions unchanged.
            r->anchorMin = r->anchorMax = r->pivot = _content->pivot;
            r->sizeDelta = {0.0f, 0.0f};
            r->SetAnchoredPosition({0.0f, 0.0f});
        }
        source->Initialize(this);
    }
    if (_scrollRect)
        listener =
            _scrollRect->onValueChanged.AddListener([this](glm::vec2 p) { OnScrollPositionChanged(p); });
}

void UILoopViewController::OnDestroy() {
    // The routine and the listener both use this object, so they are ended before it goes away.
    scrollCoro.Stop();
    if (_scrollRect && listener) _scrollRect->onValueChanged.RemoveListener(listener);
}

// The room to scroll is content minus viewport. Top and Right lists start at normalized 1, hence
// the n - 1. For a Top list with content 1000 and viewport 400, n.y = 0.75 gives a start at y -150
// and an end at -550.
VectorRange UILoopViewController::GetRange(glm::vec2 n) const {
    const glm::vec2 c = _content ? _content->rect().size() : glm::vec2(0.0f);
    const glm::vec2 v = _viewport ? _viewport->rect().size() : glm::vec2(0.0f);
    VectorRange r;
    switch (_direction) {
        case UILoopViewDirection::Left:
            r.startPosition = {n.x * (c.x - v.x), n.y * (c.y - v.y)};
            r.endPosition = r.startPosition + glm::vec2(v.x, 0.0f);
            break;
        case UILoopViewDirection::Top:
            r.startPosition = {(n.x - 1.0f) * (c.x - v.x), (n.y - 1.0f) * (c.y - v.y)};
            r.endPosition = r.startPosition + glm::vec2(0.0f, -v.y);
            break;
        case UILoopViewDirection::Right:
            r.startPosition = {(n.x - 1.0f) * (c.x - v.x), (n.y - 1.0f) * (c.y - v.y)};
            r.endPosition = r.startPosition + glm::vec2(-v.x, 0.0f);
            break;
        case UILoopViewDirection::Bottom:
            r.startPosition = {n.x * (c.x - v.x), n.y * (c.y - v.y)};
            r.endPosition = r.startPosition + glm::vec2(0.0f, v.y);
            break;
    }
    return r;
}

VectorRange UILoopViewController::GetCurrrntRange() const {
    return GetRange(_scrollRect ? _scrollRect->normalizedPosition() : glm::vec2(0.0f, 1.0f));
}

void UILoopViewController::OnScrollPositionChanged(glm::vec2 n) {
    if (_sourceLst.empty()) return;
    if (n.x < 0.0f)
        n.x = 0.0f;
    else if (n.y < 0.0f)
        n.y = 0.0f;
    const VectorRange range = GetRange(n);
    for (UILoopViewCellSource* source : _sourceLst)
        if (source) source->OnScrollPositionChanged(range);
}

// Works back from the centre of the window GetRange would give. For a Top list with content 1000
// and viewport 400, depth 350 gives (350 - 200) / 600 = 0.25, flipped to 0.75. Content no longer
// than the viewport leaves no room, so t is 0 and the result is the start edge.
glm::vec2 UILoopViewController::DepthToNormalized(float depth) const {
    const glm::vec2 v = _viewport ? _viewport->rect().size() : glm::vec2(0.0f);
    const bool vert = vertical(_direction);
    const float view = vert ? v.y : v.x;
    const float room = contentDepth - view;
    float t = room > 0.0f ? std::clamp((depth - view * 0.5f) / room, 0.0f, 1.0f) : 0.0f;
    // The scroll view counts from the bottom and the left; a list that starts at the top or the
    // right counts the other way.
    if (_direction == UILoopViewDirection::Top || _direction == UILoopViewDirection::Right) t = 1.0f - t;
    const glm::vec2 n = vert ? glm::vec2(0.0f, t) : glm::vec2(t, 0.0f);
    Log::Info("convert depth {} to normalize ({:.2f}, {:.2f})", depth, n.x, n.y);
    return n;
}

void UILoopViewController::ScrollToDepth(float depth, float duration, std::function<void()> callback) {
    scrollCoro.Stop();
    const glm::vec2 to = DepthToNormalized(depth);
    if (duration <= 0.0f) {
        if (_scrollRect) _scrollRect->SetNormalizedPosition(to);
        // Called directly rather than left to the scroll event, so the sources are updated even
        // without a scroll view.
        OnScrollPositionChanged(to);
        if (callback) callback();
        return;
    }
    scrollCoro = DelayToInvoke::StartRoutine(scrollTo(to, duration, std::move(callback)));
}

// Moves linearly with elapsed time: after 0.1 of 0.5 seconds, t is 0.2. The duration must be above
// zero because it is a divisor here; ScrollToDepth handles the other case itself. The arguments
// are taken by value because they must outlive each suspension.
Routine UILoopViewController::scrollTo(glm::vec2 to, float duration, std::function<void()> callback) {
    CloseScrollDragEnable();
    const glm::vec2 from = _scrollRect ? _scrollRect->normalizedPosition() : to;
    const double start = Time::time();
    for (;;) {
        const float t = std::clamp(static_cast<float>((Time::time() - start) / duration), 0.0f, 1.0f);
        const glm::vec2 p = from + (to - from) * t;
        if (_scrollRect) {
            // The scroll view only moves along an axis that is switched on; dragging stays off.
            const bool h = _scrollRect->horizontal, v = _scrollRect->vertical;
            _scrollRect->horizontal = !vertical(_direction);
            _scrollRect->vertical = vertical(_direction);
            _scrollRect->SetNormalizedPosition(p);
            _scrollRect->horizontal = h;
            _scrollRect->vertical = v;
        }
        // The epsilon term is about 9.5e-7, so 1e-6 is the tolerance in effect. The test follows
        // the move, so the step with t at 1 is applied before the loop ends.
        const float tolerance = std::max(1e-6f, 8.0f * std::numeric_limits<float>::epsilon());
        if (std::fabs(t - 1.0f) <= tolerance) break;
        co_await NextFrame();
    }
    // Given up before the callback, because a callback that starts a new scroll stores its handle
    // here and a later Reset would drop it.
    scrollCoro.Reset();
    if (callback) callback();
}

// Without a running scroll nothing happens, and the callback is not run either. Otherwise the list
// stays at the position it had reached.
void UILoopViewController::StopScrollToDepth(std::function<void()> callback) {
    if (!scrollCoro.IsRunning()) return;
    scrollCoro.Stop();
    ResetScrollDragEnable();
    if (callback) callback();
}

// The length is kept even without content, since Awake sizes the content from it and
// DepthToNormalized reads it. Cells are not reloaded here.
void UILoopViewController::ResizeContent(float changedDepth) {
    contentDepth = changedDepth;
    if (!_content) return;
    _content->sizeDelta =
        vertical(_direction) ? glm::vec2(0.0f, changedDepth) : glm::vec2(changedDepth, 0.0f);
}

void UILoopViewController::CloseScrollDragEnable() {
    if (!_scrollRect) return;
    _scrollRect->horizontal = false;
    _scrollRect->vertical = false;
}

// Only the list's own axis is switched on; the other is left as it is.
void UILoopViewController::ResetScrollDragEnable() {
    if (!_scrollRect) return;
    if (vertical(_direction))
        _scrollRect->vertical = true;
    else
        _scrollRect->horizontal = true;
}
