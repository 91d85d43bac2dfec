// The revive offer, opened by GameManager when the cues run out: three more cues for a rewarded
// video or for 150 coins. The first close press shows what the loss costs (a life, the stars of
// the goals done); the second ends the attempt and the fail popup follows.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Routine.h"
#include "game/ui/UIBase.h"

class Button;
class CanvasGroup;
class Scene;
class Text;
class Transform;

class GameRevivePopUp : public UIBase {
public:
    /// Coins a revive costs.
    static constexpr int32_t reviveCoins = 150;
    /// Rewarded-ad placement of the video button.
    std::string videoOrigin = "game_revive";

    Transform* bgTrans = nullptr;
    Button* videoBtn = nullptr;
    /// Holds the anchor the offer moves to, the loss warning and the offer.
    Transform* innerTrans = nullptr;
    Text* starText = nullptr;
    /// 0: the offer is shown; 1: the warning is shown, or there is nothing to warn about.
    int32_t step = 0;

    void OnEnter() override;
    /// The standard scale-out, then hidden.
    void OnExit() override;
    void OnVideoBtnClick();
    void OnCoinBtnClick();
    void OnBackBtnClick();

    static GameRevivePopUp* Build(Scene& scene, Transform& canvas);

private:
    // The parts as Build made them.
    Transform* anchorTrans = nullptr;
    Transform* offerTrans = nullptr;
    CanvasGroup* warningGroup = nullptr;
    Transform* lifeRowTrans = nullptr;
    Transform* starRowTrans = nullptr;
    Transform* andLifeTrans = nullptr;

    Routine showWarning();
    RoutineHandle warningHandle;
};
