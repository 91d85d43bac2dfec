/*
 * Turns the queue of raw pointer events into the state the game reads for one frame. BeginFrame
 * first ages what the last frame left behind, then takes events from the front of the queue and
 * applies them to the touch list, the primary pointer and the scroll sum. Events it may not apply
 * yet stay queued in their order for a later call.
 */
#include "engine/app/Input.h"

#include <algorithm>

void Input::BeginFrame() {
    pressedThisFrame = releasedThisFrame = false;
    scroll = 0.0f;
    // Ended touches from the last frame go; the rest are stationary until moved.
    touches.erase(std::remove_if(touches.begin(), touches.end(),
                                 [](const Touch& t) {
                                     return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                 }),
                  touches.end());
    // Runs after the erase, because it overwrites the Ended phase that the erase looks for.
    for (Touch& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    // A release queued behind a press of the same finger in one frame waits for the next frame
    // (and a press behind a release), so that both the down and the up are seen.
    while (!queue.empty()) {
        PointerEvent e = queue.front();
        auto it = std::find_if(touches.begin(), touches.end(),
                               [&](const Touch& t) { return t.fingerId == e.fingerId; });
        // With multi-touch off, events of other fingers are taken off the queue and dropped.
        bool counted = multiTouch || e.fingerId == 0;
        // Stopping here, not skipping, keeps later events in order. A queued press and release
        // read as Began in this frame and Ended in the next.
        if (counted && e.kind == PointerEvent::Kind::Release && it != touches.end() &&
            it->phase == TouchPhase::Began)
            break;
        if (counted && e.kind == PointerEvent::Kind::Press && it != touches.end() &&
            it->phase == TouchPhase::Ended)
            break;
        queue.pop_front();
        if (!counted) continue;
        switch (e.kind) {
            case PointerEvent::Kind::Press:
                if (it == touches.end())
                    touches.push_back({e.fingerId, e.position, {0, 0}, TouchPhase::Began});
                if (e.fingerId == 0) {
                    pressedThisFrame = true;
                    held = true;
                }
                break;
            case PointerEvent::Kind::Move:
                if (it != touches.end()) {
                    // Adds up over the frame: moves from x 10 to 14 to 20 give 4 + 6 = 10.
                    it->deltaPosition += e.position - it->position;
                    it->position = e.position;
                    // A new touch stays Began even when it moves, which the release test above
                    // also relies on.
                    if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
                }
                break;
            case PointerEvent::Kind::Release:
                if (it != touches.end()) {
                    it->deltaPosition += e.position - it->position;
                    it->position = e.position;
                    it->phase = TouchPhase::Ended;
                }
                // A release without a held press raises no flag.
                if (e.fingerId == 0 && held) {
                    held = false;
                    releasedThisFrame = true;
                }
                break;
            case PointerEvent::Kind::Wheel:
                scroll += e.wheel;
                break;
        }
        // Wheel events are left out because back ends send them without a position, which would
        // throw the pointer into the corner.
        if (e.fingerId == 0 && e.kind != PointerEvent::Kind::Wheel) pointer = e.position;
    }
}

// Drops a held press without reporting a release; the multi-touch setting stays as it was.
void Input::Reset() {
    queue.clear();
    touches.clear();
    pointer = glm::vec2(0.0f);
    scroll = 0.0f;
    held = pressedThisFrame = releasedThisFrame = false;
}
