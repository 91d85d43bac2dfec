/*
 * Moves the switch's knob, at once through Init or sliding through Set, and derives both track
 * fills from where the knob is, so they stay joined during the slide.
 */
#include "game/ui/popups/SoundToggle.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void SoundToggle::Init(bool on) {
    isOn = on;
    if (auto* own = GetComponent<RectTransform>()) width = own->rect().width;
    halfWidth = width * 0.5f;
    if (toggleTrans) {
        Tween::KillTarget(&toggleTrans->transform());
        toggleTrans->SetAnchoredPosition({on ? changeX : -changeX, 0.0f});
    }
    fill();
}

void SoundToggle::Set(bool on) {
    // Compares with the stored state, not the knob's position, so Init has to place the knob
    // first.
    if (on == isOn) return;
    isOn = on;
    if (!toggleTrans) return;
    Transform& knob = toggleTrans->transform();
    Tween::KillTarget(&knob);
    WeakRef<SoundToggle> self(this);
    Tween::LocalMoveX(knob, on ? changeX : -changeX, duration)
        .SetEase(Ease::OutCirc)
        .SetUnscaled()
        .OnUpdate([self] {
            if (auto* t = self.Get()) t->fill();
        })
        .OnComplete([self] {
            if (auto* t = self.Get()) t->fill();
        });
}

void SoundToggle::fill() {
    if (width <= 0.0f || !toggleTrans) return;
    // With width 200 and changeX 60, the on part fills (100 + 60) / 200 = 0.8 when on and 0.2 when
    // off.
    const float c = (halfWidth + toggleTrans->anchoredPosition().x) / width;
    if (enableImage) enableImage->fillAmount = c;
    if (disableImage) disableImage->fillAmount = 1.0f - c;
}
