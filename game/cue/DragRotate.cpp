/*
 * Turns sideways drags into cue rotation while scrolling the wheel's picture by shifting its
 * sprite's rect. OnDrag either raises the raw movement at once or, when notched, passes it to
 * notchDrag, which collects it into whole steps. Starting a drag clears both collected amounts.
 */
#include "game/cue/DragRotate.h"

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioPlayer.h"
#include "game/events/FloatEventChannelSO.h"
#include "game/events/IntEventChannelSO.h"
#include "game/level/GameManager.h"

void DragRotate::Awake() {
    if (!image) image = gameObject().GetComponent<Image>();
    if (image && image->sprite) {
        // The wheel's sprite is shared, so scrolling works on a copy and measures from the rect
        // saved here.
        image->sprite = std::make_shared<Sprite>(*image->sprite);
        baseRect = image->sprite->rect;
    }
    offset = glm::vec2(0.0f);
    applyOffset();
}

void DragRotate::OnEnable() {
    offset = glm::vec2(0.0f);
    applyOffset();
}

void DragRotate::applyOffset() {
    if (!image || !image->sprite || !image->sprite->texture) return;
    // Keeps the offset in [0, 1), also for backward drags: -0.25 becomes 0.75, the same place on a
    // repeating texture.
    offset.x -= std::floor(offset.x);
    Sprite& s = *image->sprite;
    s.rect = baseRect;
    s.rect.x = baseRect.x + offset.x * float(s.texture->width());
    s.rect.y = baseRect.y + offset.y * float(s.texture->height());
}

void DragRotate::OnBeginDrag(PointerEventData&) {
    moveAll = 0.0f;
    audioSpend = 0.0f;
    notchCarry = 0.0f;
    turning = true;
}

void DragRotate::OnEndDrag(PointerEventData&) { turning = false; }

void DragRotate::Update() { sinceTurn += Time::unscaledDeltaTime(); }

void DragRotate::notchDrag(float units) {
    notchCarry += units;
    // The cast cuts toward zero, so both directions behave alike: 50 units give 2 notches and
    // leave 2, while -30 give -1 and leave -6.
    const int32_t notches = int32_t(notchCarry / notchUnits);
    if (notches == 0) return;
    notchCarry -= float(notches) * notchUnits;
    sinceTurn = 0.0f;
    if (cueNotchSO) cueNotchSO->RaiseEvent(notches);
    // A click per notch, as a ratchet does (at most one a frame).
    ++ticks;
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayLittleRotate();
}

void DragRotate::OnDrag(PointerEventData& e) {
    const GameManager* g = GameManager::Instance();
    if (!g || !g->IsPlayerTime()) return;
    offset.x += -e.delta.x / 500.0f;
    applyOffset();
    if (notched) {
        const RectTransform* rect = GetComponent<RectTransform>();
        const Canvas* canvas = rect ? rect->canvas() : nullptr;
        const float scale = canvas && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
        // Dividing by the canvas scale keeps a notch the same size in layout units on different
        // screens.
        notchDrag(-e.delta.x / scale);
        return;
    }
    sinceTurn = 0.0f;
    if (cueRotateSO) cueRotateSO->RaiseEvent(-e.delta.x);
    moveAll += std::abs(e.delta.x);
    const float dt = Time::deltaTime();
    // A tick needs both more than audioClipLength of dragging and more than 10 pixels of movement
    // since the last one.
    const bool due = audioSpend + dt > audioClipLength;
    audioSpend += dt;
    if (due && moveAll > 10.0f) {
        moveAll = 0.0f;
        audioSpend = 0.0f;
        ++ticks;
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayLittleRotate();
    }
}
