// One pointer model for mouse, touch and scripted input. Back ends queue raw pointer events;
// at the start of each frame the queue is applied, so a press and its release in one frame
// still read as down and up. Positions are pixels from the bottom-left corner of the screen.
#pragma once

#include <cstdint>
#include <deque>
#include <glm/glm.hpp>
#include <vector>

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

struct PointerEvent {
    enum class Kind { Press, Move, Release, Wheel };
    Kind kind = Kind::Move;
    int fingerId = 0;
    glm::vec2 position{0.0f};
    float wheel = 0.0f;
};

class Input {
public:
    /// Button 0 is the primary pointer (mouse button or first finger).
    static bool GetMouseButtonDown(int button = 0) { return button == 0 && pressedThisFrame; }
    static bool GetMouseButton(int button = 0) { return button == 0 && held; }
    static bool GetMouseButtonUp(int button = 0) { return button == 0 && releasedThisFrame; }
    static glm::vec2 mousePosition() { return pointer; }
    static float mouseScrollDelta() { return scroll; }

    static int touchCount() { return static_cast<int>(touches.size()); }
    /// The touch at `index`; out of range reads as a touch with finger id -1.
    static Touch GetTouch(int index) {
        if (index < 0 || index >= touchCount()) return Touch{-1};
        return touches[static_cast<size_t>(index)];
    }
    static bool multiTouchEnabled() { return multiTouch; }
    static void SetMultiTouchEnabled(bool on) { multiTouch = on; }

    /// Queues an event from a back end or a script.
    static void Push(const PointerEvent& e) { queue.push_back(e); }
    static void Press(glm::vec2 p, int finger = 0) { Push({PointerEvent::Kind::Press, finger, p}); }
    static void Move(glm::vec2 p, int finger = 0) { Push({PointerEvent::Kind::Move, finger, p}); }
    static void Release(glm::vec2 p, int finger = 0) { Push({PointerEvent::Kind::Release, finger, p}); }

    /// Events wait for the next frame.
    static bool HasQueued() { return !queue.empty(); }
    /// Applies the queued events: called once at the start of every frame.
    static void BeginFrame();
    static void Reset();

private:
    static inline std::deque<PointerEvent> queue;
    static inline std::vector<Touch> touches;
    static inline glm::vec2 pointer{0.0f};
    static inline float scroll = 0.0f;
    static inline bool held = false;
    static inline bool pressedThisFrame = false;
    static inline bool releasedThisFrame = false;
    static inline bool multiTouch = false;
};
