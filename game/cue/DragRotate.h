// The fine-rotation wheel: a strip the player drags sideways; each drag step scrolls the wheel's
// picture and goes out on the rotation channel as minus the drag in screen pixels (the cue
// controller's LittleRotate). With notches on (the precise aim), the drag is counted instead in
// notches of `notchUnits` canvas units and whole notches go out on the notch channel
// (NotchRotate), ticking once a notch. Only during the player's turn.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

class FloatEventChannelSO;
class IntEventChannelSO;
class Image;

class DragRotate : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    /// The wheel picture; its sprite is made private to the wheel for scrolling.
    Image* image = nullptr;
    /// Texture offset of the wheel picture (repeats).
    glm::vec2 offset{0.0f};
    FloatEventChannelSO* cueRotateSO = nullptr;
    IntEventChannelSO* cueNotchSO = nullptr;
    /// Canvas units of drag per notch while notched (about 9 px on a 405-wide screen).
    static constexpr float notchUnits = 24.0f;
    /// The precise aim's notched wheel; set from the player's settings.
    static inline bool notched = false;
    /// Shortest time between two ticks, seconds.
    float audioClipLength = 0.1f;

    void Awake() override;
    void OnEnable() override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    /// The player is turning the wheel (a drag began on it and has not ended).
    bool Turning() const { return turning; }
    /// Seconds since the wheel last turned the cue.
    float SinceTurn() const { return sinceTurn; }
    void Update() override;

    /// Ticks played so far (the sound comes with the audio player).
    int Ticks() const { return ticks; }

private:
    void applyOffset();

    void notchDrag(float units);

    float moveAll = 0.0f;
    /// Drag not yet worth a whole notch, canvas units (signed).
    float notchCarry = 0.0f;
    bool turning = false;
    float sinceTurn = 1e9f;
    float audioSpend = 0.0f;
    int ticks = 0;
    glm::vec4 baseRect{0.0f};
};
