// The loop list's value records: which edge it starts at, what happens to a cell that leaves the
// view, the leading space, a cell's location and the visible window. Depth is a distance along
// the scroll axis from the start edge, in the content's units.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>

class UILoopViewCell;

/// The edge the list starts at; it grows away from it.
enum class UILoopViewDirection : int32_t { Left = 0, Top = 1, Right = 2, Bottom = 3 };

enum class UILoopViewCellLifeCycle : int32_t {
    /// Queued for reuse when it leaves the visible range.
    RecycleWhenDisappeared = 0,
    /// Stays loaded out of view; queued only when every cell is unloaded.
    RecycleWhenReloaded = 1,
    /// Destroyed when it leaves the visible range.
    DestroyWhenDisappeared = 2,
};

/// Leading space before the first cell; the one on the start edge is used.
struct UILoopViewSpacing {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
};

struct UILoopViewCellLocation {
    float depth = 0.0f;
    glm::vec2 position{0.0f};
};

/// The visible window's two ends in the content's space.
struct VectorRange {
    glm::vec2 startPosition{0.0f};
    glm::vec2 endPosition{0.0f};
};

/// One data index: its cell while loaded, where it starts and where its centre lies.
struct UILoopViewCellHandler {
    UILoopViewCell* loadedCell = nullptr;
    UILoopViewCellLocation location;
};

/// The unit vector the list grows along.
inline glm::vec2 UILoopViewGrowth(UILoopViewDirection d) {
    switch (d) {
        case UILoopViewDirection::Left:
            return {1.0f, 0.0f};
        case UILoopViewDirection::Top:
            return {0.0f, -1.0f};
        case UILoopViewDirection::Right:
            return {-1.0f, 0.0f};
        case UILoopViewDirection::Bottom:
        default:
            return {0.0f, 1.0f};
    }
}
