// The power slider: the player pulls it up and releases it to shoot. Each value change shows the
// power in per cent, fills the bar and goes out on the power channel (the cue pulls back);
// releasing above 0.03 during the player's turn shoots through GameManager::StepStart, and the
// slider always springs back to 0 in 0.2 s. The in-game display calls InitStatus whenever it
// shows the shot controls; the slider follows the level state (interactable only in Player).
#pragma once

#include <memory>

#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"
#include "game/level/GameState.h"

class FloatEventChannelSO;
class Image;
class Text;

class PowerSlider : public Slider {
public:
    FloatEventChannelSO* powerValueChangeSO = nullptr;
    Text* rateText = nullptr;
    /// The fill picture; its sprite scrolls with the power.
    Image* fillVelImage = nullptr;
    /// The cue icon, showing the current cue skin.
    Image* iconImage = nullptr;
    /// Power at or below which a release does not shoot.
    static constexpr float shootThreshold = 0.03f;
    /// Seconds the slider takes to spring back to 0.
    static constexpr float returnSeconds = 0.2f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    /// Value 0, the current cue's icon, the look reset, interactable per the level state.
    void InitStatus();
    void OnValueChange(float rate);
    void OnStateChange(GameState state);

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    bool IsPointDown() const { return isPointDown; }
    bool IsReturning() const { return backTween.IsActive(); }

private:
    void scrollFill();

    float rateVel = 0.0f;
    bool isPointDown = false;
    float fillOffset = 0.0f;
    glm::vec4 fillBaseRect{0.0f};
    GameState seenState = GameState::Init;
    Tween backTween;
    int valueListener = 0;
};
