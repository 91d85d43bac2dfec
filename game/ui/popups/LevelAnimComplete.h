// The level-complete screen's second variant, one animation instead of four stages: a Normal level
// plays "LevelCompleteNew" (the banner and the next button); a Hard or VeryHard level plays
// "LevelGetcoinsNew" with the coin reward and its running multiplier, whose claim flies the coins
// and leaves for the home screen. The scene registers it instead of LevelComplete when chosen.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Routine.h"
#include "game/ui/UIBase.h"

struct LevelData;
class Animator;
class Button;
class HeadCoin;
class RectTransform;
class Scene;
class Text;
class Transform;

class LevelAnimComplete : public UIBase {
public:
    static constexpr const char* CompleteState = "LevelCompleteNew";
    static constexpr const char* GetCoinsState = "LevelGetcoinsNew";

    Animator* animator = nullptr;
    Text* levelText = nullptr;
    Text* coinText = nullptr;
    Button* coinAdBtn = nullptr;
    Text* multiText = nullptr;
    RectTransform* coinRectTrans = nullptr;
    HeadCoin* headCoin = nullptr;
    std::string coin_ad_origin = "finish_coin";
    const ::LevelData* levelData = nullptr;
    int32_t claimMulti = 2;
    int32_t coinBase = 10;
    bool isCoinGot = false;
    /// The multiplier runs (its indicator's speed 1) or stands (speed 0).
    bool multiRunning = false;

    void OnEnter() override;
    void OnExit() override;
    void OnNextBtnClick();
    void OnCoinGetClick(bool isAd);
    void OnClaimMultiChange(int32_t multi);

    static LevelAnimComplete* Build(Scene& scene, Transform& canvas);

private:
    Routine multiRoutine();
    Routine soundsAfter(float first, void (*a)(), float second, void (*b)());
    void claim(int32_t amount, const char* reason);
    void leave();
    RoutineHandle multiHandle;
    RoutineHandle soundHandle;
};
