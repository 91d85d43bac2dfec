#include "game/ui/popups/LevelComplete.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/ZELQADCustom.h"
#include "game/events/EventManager.h"
#include "game/level/GameManager.h"
#include "game/level/LevelData.h"
#include "game/progress/ApplicationModel.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIManager.h"

int32_t LevelComplete::CoinReward(int32_t levelType) {
    if (levelType == static_cast<int32_t>(LevelType::Normal)) return 0;
    return levelType == static_cast<int32_t>(LevelType::Hard) ? 10 : 15;
}

void LevelComplete::OnEnter() {
    GameManager* game = GameManager::Instance();
    levelData = game ? game->LevelData() : nullptr;
    cueRest = game ? game->CueRest() : 0;
    goalComplete = game ? game->GoalComplete() : 0;
    goalQueue = game ? game->GetGoalQueueNumberLst() : std::vector<int32_t>{};
    if (cueRestText) cueRestText->SetText(std::to_string(cueRest));
    if (completeText) completeText->SetText(std::to_string(goalComplete));
    if (starText) starText->SetText("");
    // The level has advanced by now: the title names the level just won.
    if (levelText) levelText->SetText("LEVEL" + std::to_string(levelData ? levelData->id : 0));
    for (GameObject* go : {step2Go, step3Go})
        if (go) go->SetActive(false);
    if (continueTrans) continueTrans->SetLocalScale(glm::vec3(0.0f));
    isCoinGot = false;
    UIBase::OnEnter();
    if (_canvasGroup) {
        _canvasGroup->alpha = 0.0f;
        _canvasGroup->interactable = false;
    }
    if (step1Go) step1Go->SetActive(true);
    StopRoutine(stageHandle);
    StopRoutine(multiHandle);
    stage = 1;
    stageHandle = StartRoutine(enterRoutine());
}

Routine LevelComplete::enterRoutine() {
    // Stage 2 begins 0.8 s in; the screen itself fades in after 1.2 s.
    co_await Seconds(0.8f);
    const int32_t type = levelData ? static_cast<int32_t>(levelData->levelType) : 0;
    if (type != static_cast<int32_t>(LevelType::Normal)) {
        stage = 2;
        coinBase = CoinReward(type);
        if (coinAdBtn) coinAdBtn->interactable = ZELQADCustom::IsRewardReady(coin_ad_origin);
        if (coinText) coinText->SetText("+" + std::to_string(coinBase));
        if (headCoinText) headCoinText->SetText(std::to_string(ApplicationModel::CurrentCoin));
        OnClaimMultiChange(2);
        if (step2Go) step2Go->SetActive(true);
        multiHandle = StartRoutine(multiRoutine());
    }
    co_await Seconds(0.4f);
    for (float t = 0.0f; t < 0.3f; t += Time::deltaTime()) {
        if (_canvasGroup) _canvasGroup->alpha = t / 0.3f;
        co_await NextFrame();
    }
    if (_canvasGroup) {
        _canvasGroup->alpha = 1.0f;
        _canvasGroup->interactable = true;
    }
    if (stage == 1) stageHandle = StartRoutine(starRoutine());
}

Routine LevelComplete::multiRoutine() {
    // The running multiplier sweeps 2-3-4-5-4-3 until a claim stops it.
    static constexpr int32_t sweep[] = {2, 3, 4, 5, 4, 3};
    for (size_t i = 0;; i = (i + 1) % std::size(sweep)) {
        OnClaimMultiChange(sweep[i]);
        co_await Seconds(0.25f);
    }
}

void LevelComplete::OnClaimMultiChange(int32_t multi) {
    claimMulti = multi;
    if (multiText) multiText->SetText("x" + std::to_string(multi));
}

void LevelComplete::OnCoinGetClick(bool isAd) {
    if (isCoinGot || stage != 2) return;
    if (!isAd) {
        claim(coinBase, "level_base");
        return;
    }
    if (!coinAdBtn || !coinAdBtn->IsInteractable()) return;
    WeakRef<LevelComplete> self(this);
    ZELQADCustom::ShowReward(coin_ad_origin, [self](bool done) {
        LevelComplete* s = self.Get();
        if (!s || !done || s->isCoinGot) return;
        if (s->multiText) s->multiText->SetText("x" + std::to_string(s->claimMulti));
        s->claim(s->claimMulti * s->coinBase, "level_bonus");
    });
}

void LevelComplete::claim(int32_t amount, const char* reason) {
    isCoinGot = true;
    StopRoutine(multiHandle);
    ApplicationModel::AddCoin(amount);
    if (headCoinText) headCoinText->SetText(std::to_string(ApplicationModel::CurrentCoin));
    if (EventManager* events = EventManager::Instance()) events->LogObtainCoin(amount, reason, "");
    StopRoutine(stageHandle);
    stageHandle = StartRoutine(starRoutine());
}

Routine LevelComplete::starRoutine() {
    if (stage == 2) {
        // The coins land on the counter before the stage closes.
        co_await Seconds(0.8f);
        if (step2Go) step2Go->SetActive(false);
    }
    stage = 3;
    if (_canvasGroup) _canvasGroup->interactable = false;
    if (step3Go) step3Go->SetActive(true);
    if (continueTrans) continueTrans->SetLocalScale(glm::vec3(0.0f));
    co_await Seconds(2.5f);
    stage = 4;
    const float duration = static_cast<float>(cueRest + goalComplete) * 0.15f + 0.9f;
    Log::Info("showStep4 duration {}", duration);
    // One star per cue left, then one per goal completed, each taken off its label.
    int32_t stars = 0;
    int32_t cues = cueRest;
    int32_t goals = goalComplete;
    while (cues > 0 || goals > 0) {
        co_await Seconds(0.15f);
        if (cues > 0) {
            --cues;
            if (cueRestText) cueRestText->SetText(std::to_string(cues));
        } else {
            --goals;
            if (completeText) completeText->SetText(std::to_string(goals));
        }
        ++stars;
        if (starText) starText->SetText(std::to_string(stars));
    }
    co_await Seconds(duration - static_cast<float>(cueRest + goalComplete) * 0.15f + 0.2f);
    stage = 5;
    if (_canvasGroup) _canvasGroup->interactable = true;
    for (float t = 0.0f; t < 0.25f; t += Time::deltaTime()) {
        const float k = t / 0.25f - 1.0f;
        // Ease out-back.
        const float s = 1.0f + 2.70158f * k * k * k + 1.70158f * k * k;
        if (continueTrans) continueTrans->SetLocalScale(glm::vec3(s));
        co_await NextFrame();
    }
    if (continueTrans) continueTrans->SetLocalScale(glm::vec3(1.0f));
}

void LevelComplete::OnNextBtnClick() {
    if (UIManager* ui = UIManager::Instance()) ui->PopUI();
    if (GameManager* game = GameManager::Instance()) game->GameInit();
}

LevelComplete* LevelComplete::Build(Scene& scene, Transform& canvas) {
    RectTransform* root = UIKit::ScreenRoot(scene, "LevelComplete", canvas, 0.75f);
    auto* screen = root->gameObject().AddComponent<LevelComplete>();
    WeakRef<LevelComplete> self(screen);
    Transform& r = root->transform();
    screen->levelText = UIKit::Label(scene, "LevelText", r, {0.0f, 700.0f}, {900.0f, 120.0f}, "LEVEL1", 90.0f);
    Image* banner = UIKit::Panel(scene, "Step1", r, {0.0f, 520.0f}, {960.0f, 200.0f}, UIKit::gold, 60);
    banner->raycastTarget = false;
    UIKit::Label(scene, "Text", banner->gameObject().transform(), {0.0f, 0.0f}, {900.0f, 200.0f}, "LEVEL COMPLETE!",
                 86.0f, Colors::Hex(0x5B3A00), true);
    screen->step1Go = &banner->gameObject();

    Image* stats = UIKit::Panel(scene, "Stats", r, {0.0f, 240.0f}, {860.0f, 260.0f}, UIKit::panelColor, 48);
    stats->raycastTarget = false;
    Transform& s = stats->gameObject().transform();
    UIKit::Label(scene, "CueLabel", s, {-210.0f, 60.0f}, {400.0f, 70.0f}, "Cues left", 44.0f);
    screen->cueRestText = UIKit::Label(scene, "CueRest", s, {-210.0f, -40.0f}, {400.0f, 110.0f}, "0", 90.0f, UIKit::gold);
    UIKit::Label(scene, "GoalLabel", s, {210.0f, 60.0f}, {400.0f, 70.0f}, "Goals", 44.0f);
    screen->completeText = UIKit::Label(scene, "Complete", s, {210.0f, -40.0f}, {400.0f, 110.0f}, "0", 90.0f, UIKit::gold);

    Image* coins = UIKit::Panel(scene, "Step2", r, {0.0f, -150.0f}, {860.0f, 440.0f}, UIKit::panelEdge, 48);
    Transform& c = coins->gameObject().transform();
    screen->coinText = UIKit::Label(scene, "Coin", c, {-120.0f, 140.0f}, {400.0f, 110.0f}, "+10", 90.0f, UIKit::gold);
    screen->multiText = UIKit::Label(scene, "Multi", c, {200.0f, 140.0f}, {240.0f, 110.0f}, "x2", 90.0f, UIKit::orange);
    screen->headCoinText = UIKit::Label(scene, "HeadCoin", c, {0.0f, 60.0f}, {600.0f, 60.0f}, "", 36.0f);
    screen->coinAdBtn = UIKit::TextButton(scene, "CoinAdBtn", c, {0.0f, -40.0f}, {600.0f, 150.0f}, "MULTIPLY", UIKit::blue,
                                          [self] {
                                              if (auto* p = self.Get()) p->OnCoinGetClick(true);
                                          });
    UIKit::TextButton(scene, "CoinBtn", c, {0.0f, -170.0f}, {420.0f, 100.0f}, "CLAIM", UIKit::green, [self] {
        if (auto* p = self.Get()) p->OnCoinGetClick(false);
    });
    screen->step2Go = &coins->gameObject();

    Image* total = UIKit::Panel(scene, "Step3", r, {0.0f, -150.0f}, {600.0f, 300.0f}, UIKit::panelColor, 150);
    total->raycastTarget = false;
    UIKit::Label(scene, "Star", total->gameObject().transform(), {-150.0f, 0.0f}, {220.0f, 220.0f}, "\u2605", 170.0f,
                 UIKit::gold);
    screen->starText = UIKit::Label(scene, "StarText", total->gameObject().transform(), {80.0f, 0.0f}, {300.0f, 200.0f},
                                    "", 130.0f, UIKit::gold);
    screen->step3Go = &total->gameObject();

    Button* next = UIKit::TextButton(scene, "NextBtn", r, {0.0f, -560.0f}, {560.0f, 170.0f}, "NEXT", UIKit::green, [self] {
        if (auto* p = self.Get()) p->OnNextBtnClick();
    });
    screen->continueTrans = &next->gameObject().transform();
    return screen;
}
