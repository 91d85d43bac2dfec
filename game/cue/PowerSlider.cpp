/*
 * Takes a pull on the slider as shot power and, on release, starts the shot and eases the value
 * back to zero. Each notified change of value runs through OnValueChange, which updates the
 * number, the fill and the power channel, so the return is announced as well. Update follows the
 * game state and scrolls the fill.
 */
#include "game/cue/PowerSlider.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cue/CueSkinDataSet.h"
#include "game/events/FloatEventChannelSO.h"
#include "game/level/GameManager.h"
#include "game/progress/ApplicationModel.h"

void PowerSlider::Awake() {
    Slider::Awake();
    minValue = 0.0f;
    maxValue = 1.0f;
    if (fillVelImage && fillVelImage->sprite) {
        fillVelImage->sprite = std::make_shared<Sprite>(*fillVelImage->sprite);
        fillBaseRect = fillVelImage->sprite->rect;
    }
    valueListener = onValueChanged.AddListener([this](float v) { OnValueChange(v); });
}

void PowerSlider::OnEnable() {
    Slider::OnEnable();
    InitStatus();
}

void PowerSlider::InitStatus() {
    // A return still running from the last shot would go on writing values over the reset.
    backTween.Kill();
    isPointDown = false;
    if (iconImage) {
        std::shared_ptr<Sprite> icon;
        CueSkinDataSet::Instance().TryGetSprite(ApplicationModel::CurrentCueSkinId, icon);
        if (icon) iconImage->sprite = icon;
    }
    rateVel = 0.0f;
    fillOffset = 0.0f;
    scrollFill();
    // Set without notifying, so the power channel stays silent; that is why the number and the
    // fill are cleared by hand below.
    SetValueWithoutNotify(0.0f);
    if (rateText) rateText->SetText("0");
    if (fillVelImage) fillVelImage->fillAmount = 0.0f;
    const GameManager* g = GameManager::Instance();
    OnStateChange(g ? g->State() : GameState::Init);
}

void PowerSlider::OnStateChange(GameState state) {
    seenState = state;
    interactable = state == GameState::Player;
}

void PowerSlider::OnValueChange(float rate) {
    // The cast drops the fraction: 0.756 shows as 75.
    if (rateText) rateText->SetText(std::to_string(static_cast<int>(rate * 100.0f)));
    if (fillVelImage) fillVelImage->fillAmount = rate;
    // Speed in texture heights per second, so full power scrolls 0.3 of the height each second.
    rateVel = rate * 0.3f;
    if (powerValueChangeSO) powerValueChangeSO->RaiseEvent(rate);
}

void PowerSlider::Update() {
    // The level controller raises no state event: the slider watches the state itself.
    if (const GameManager* g = GameManager::Instance(); g && g->State() != seenState)
        OnStateChange(g->State());
    fillOffset -= rateVel * Time::deltaTime();
    scrollFill();
}

void PowerSlider::scrollFill() {
    if (!fillVelImage || !fillVelImage->sprite || !fillVelImage->sprite->texture) return;
    fillOffset -= std::floor(fillOffset);
    Sprite& s = *fillVelImage->sprite;
    s.rect = fillBaseRect;
    s.rect.y = fillBaseRect.y + fillOffset * float(s.texture->height());
}

void PowerSlider::OnPointerDown(PointerEventData& e) {
    const GameManager* g = GameManager::Instance();
    // A press outside the player's turn never sets isPointDown, so its release cannot shoot.
    if (!g || !g->IsPlayerTime()) return;
    isPointDown = true;
    backTween.Kill();
    Slider::OnPointerDown(e);
}

void PowerSlider::OnPointerUp(PointerEventData& e) {
    Slider::OnPointerUp(e);
    if (isPointDown && value() > 0.0f) {
        const float shot = value();
        GameManager* g = GameManager::Instance();
        // A pull at or below the threshold starts no shot and only slides back.
        if (g && g->IsPlayerTime() && shot > shootThreshold) g->StepStart(shot);
        backTween.Kill();
        // The tween may still be running when the slider is gone, so it holds a weak reference and
        // checks it at each step.
        WeakRef<PowerSlider> self(this);
        backTween = Tween::Value(shot, 0.0f, returnSeconds, [self](float v) {
                        if (PowerSlider* s = self.Get()) s->SetValue(v);
                    }).SetTarget(this);
    }
    isPointDown = false;
}
