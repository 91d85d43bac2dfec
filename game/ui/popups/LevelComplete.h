// The level-complete screen, opened by GameManager after the level-clear overlay of a win (the
// awards are already made): the banner, then for hard levels the coin reward with its claim and
// video claim (the coins fly into the screen's coin counter), then the star total, with one star
// flying out of the cues-left and goals labels for each cue left and goal completed, then the
// next button (home).
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "game/ui/UIBase.h"

struct LevelData;
namespace ZELQ {
class BillardIconSpriteSet;
}
class Button;
class CanvasGroup;
class HeadCoin;
class RectTransform;
class Text;
class Transform;
class UIParticles;

class LevelComplete : public UIBase {
public:
    Text* levelText = nullptr;
    Text* cueRestText = nullptr;
    Text* completeText = nullptr;
    /// The goal display: child 0 any goal ball, 1 the sequence's last ball, 2 the target ball.
    Transform* goalTrans = nullptr;
    /// Ball icons (the in-level display's); without it the goal balls show their numbers only.
    const ZELQ::BillardIconSpriteSet* billardIconSet = nullptr;
    /// Under the star total while the star event is locked: stars start counting at its level.
    Text* starCaption = nullptr;
    GameObject* step1Go = nullptr;
    GameObject* step2Go = nullptr;
    Text* coinText = nullptr;
    Button* coinAdBtn = nullptr;
    Text* multiText = nullptr;
    /// The coin picture the claimed coins fly from.
    RectTransform* coinRectTrans = nullptr;
    /// The coin counter the claimed coins fly into.
    HeadCoin* headCoin = nullptr;
    std::string coin_ad_origin = "finish_coin";
    GameObject* step3Go = nullptr;
    /// The star flight layer; stars fly to its origin.
    GameObject* step4Go = nullptr;
    /// Where the flying stars end (the star total's star).
    RectTransform* starFlyEndTrans = nullptr;
    Text* starText = nullptr;
    /// The burst as a star arrives; its parent pulses with it.
    UIParticles* starGetEff = nullptr;
    /// A flying star, copied once per star.
    Template flyStarTemplate;
    Transform* continueTrans = nullptr;

    std::vector<int32_t> goalQueue;
    const ::LevelData* levelData = nullptr;
    int32_t cueRest = 0;
    int32_t goalComplete = 0;
    int32_t claimMulti = 2;
    int32_t coinBase = 10;
    bool isCoinGot = false;
    /// The stage under way: 1 banner, 2 coins, 3 star total, 4 star count, 5 waiting for next.
    int32_t stage = 0;

    /// Coins of a level type: none for Normal, 10 for Hard, 15 otherwise.
    static int32_t CoinReward(int32_t levelType);

    void OnEnter() override;
    /// Stays up for 0.2 s (the hold-and-hide), then hides.
    void OnExit() override;
    /// The caption under the star total for a level won below the star event's level.
    static std::string StarCaption();
    void OnNextBtnClick();
    void OnCoinGetClick(bool isAd);
    void OnClaimMultiChange(int32_t multi);

    static LevelComplete* Build(Scene& scene, Transform& canvas);

private:
    void showGoal();
    Routine enterRoutine();
    Routine starRoutine();
    Routine multiRoutine();
    void claim(int32_t amount, const char* reason);
    /// The coins have landed: the coin stage closes and the star total follows.
    void coinsLanded();
    /// Flies star `index` of its group out of `label` after `delay` seconds more.
    void flyStar(int32_t index, Text* label, int32_t* labelCount, float delay);
    void starArrived();
    RoutineHandle stageHandle;
    RoutineHandle starHandle;
    RoutineHandle multiHandle;
    int32_t cueCount = 0;
    int32_t goalCount = 0;
    int32_t starTotal = 0;
    std::mt19937 rng{7u};
};
