// The fine-rotation wheel: a strip the player drags sideways; each drag step scrolls the wheel's
// picture and goes out on the rotation channel as minus the drag in screen pixels (the cue
// controller's LittleRotate). Ticks while it turns; only during the player's turn.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

class FloatEventChannelSO;
class Image;

class DragRotate : public Component, public IBeginDragHandler, public IDragHandler {
public:
    /// The wheel picture; its sprite is made private to the wheel for scrolling.
    Image* image = nullptr;
    /// Texture offset of the wheel picture (repeats).
    glm::vec2 offset{0.0f};
    FloatEventChannelSO* cueRotateSO = nullptr;
    /// Shortest time between two ticks, seconds.
    float audioClipLength = 0.1f;

    void Awake() override;
    void OnEnable() override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

    /// Ticks played so far (the sound comes with the audio player).
    int Ticks() const { return ticks; }

private:
    void applyOffset();

    float moveAll = 0.0f;
    float audioSpend = 0.0f;
    int ticks = 0;
    glm::vec4 baseRect{0.0f};
};
