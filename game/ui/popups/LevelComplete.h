// The level-complete screen, opened by GameManager after a win (the awards are already made):
// the banner, then for hard levels the coin reward with its claim and video claim, then the star
// total counted from the cues left and the goals completed, then the next button (home).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/ui/UIBase.h"

struct LevelData;
class Button;
class Scene;
class Text;
class Transform;

class LevelComplete : public UIBase {
public:
    Text* levelText = nullptr;
    Text* cueRestText = nullptr;
    Text* completeText = nullptr;
    GameObject* step1Go = nullptr;
    GameObject* step2Go = nullptr;
    Text* coinText = nullptr;
    Button* coinAdBtn = nullptr;
    Text* multiText = nullptr;
    /// Coin counter shown while the coin reward is up.
    Text* headCoinText = nullptr;
    std::string coin_ad_origin = "finish_coin";
    GameObject* step3Go = nullptr;
    Text* starText = nullptr;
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
    void OnNextBtnClick();
    void OnCoinGetClick(bool isAd);
    void OnClaimMultiChange(int32_t multi);

    static LevelComplete* Build(Scene& scene, Transform& canvas);

private:
    Routine enterRoutine();
    Routine starRoutine();
    Routine multiRoutine();
    void claim(int32_t amount, const char* reason);
    RoutineHandle stageHandle;
    RoutineHandle multiHandle;
};
