// The life popup: the lives held (or the infinity sign while unlimited lives run), the time to the
// next life ticking, a refill of every missing life for coins and one life for a rewarded video.
// Opened through UIManager::ShowLifeSupplementPopup by the home screen's life counter and by the
// play buttons of the pre-level and fail popups when no life is left.
#pragma once

#include <cstdint>
#include <string>

#include "game/ui/UIBase.h"

class Button;
class Scene;
class Text;
class Transform;
class VideoButton;

class LifeSupplementPopUp : public UIBase {
public:
    /// Markup of the life label while unlimited lives run.
    static constexpr const char* infinityMarkup = "<voffset=0.5em><size=+12>\u221E</size></voffset>";

    Transform* bgTrans = nullptr;
    Text* lifeText = nullptr;
    /// The refill price.
    Text* coinText = nullptr;
    Button* videoBtn = nullptr;
    /// The coin refill; grey while the lives are full, when it would buy nothing.
    Button* coinBtn = nullptr;
    Text* freshTimeText = nullptr;
    /// The caption over the time; hidden at full lives.
    GameObject* nextLifeGo = nullptr;
    /// Lives missing when the popup opened.
    int32_t needLife = 0;
    int32_t needCoin = 0;
    /// Lives and seconds shown.
    int32_t cLife = 0;
    int32_t cTime = 0;
    /// The infinity sign is shown.
    bool isReward = false;

    void OnEnter() override;
    void OnExit() override;

    void OnBackBtnClick();
    /// One life for a rewarded video; nothing at full lives.
    void OnVideoBtnClick();
    /// Every missing life for needCoin coins, or the shop without them; nothing at full lives.
    void OnCoinBtnClick();
    /// Life countdown listener: (unlimited lives run, lives, seconds to the next life or of
    /// unlimited lives left).
    void OnTimerChange(bool reward, int32_t life, int32_t leftTime);

    static LifeSupplementPopUp* Build(Scene& scene, Transform& canvas);

private:
    VideoButton* video() const;
    /// Plays the heart gain of `count` lives at the life label.
    void heartGet(int32_t count);
    std::string timeText(bool reward, int32_t seconds) const;
    void showTime(bool reward, int32_t seconds);
    void refreshCoinBtn();
    bool listening = false;
};
