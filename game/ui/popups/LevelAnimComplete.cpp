/*
 * Shows the win screen in one of two forms chosen by the level type. Normal levels play a clip
 * that ends with the NEXT button; other levels play one that ends with a coin card, where the
 * player takes the base reward or watches a video for a multiple of it. Both paths end in leave,
 * the coin path only after the coins have flown to the counter. `isCoinGot` allows one claim per
 * showing, and `multiRunning` pauses the multiplier sweep.
 */
#include "game/ui/popups/LevelAnimComplete.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleBurst.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "game/ads/ZELQADCustom.h"
#include "game/audio/AudioPlayer.h"
#include "game/events/EventManager.h"
#include "game/level/GameManager.h"
#include "game/level/LevelData.h"
#include "game/progress/ApplicationModel.h"
#include "game/ui/HeadCoin.h"
#include "game/ui/RewardGlow.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIManager.h"
#include "game/ui/popups/CoinRewardCard.h"
#include "game/ui/popups/LevelComplete.h"
#include "game/ui/popups/UIAnimation.h"

namespace {

// Takes a member function of AudioPlayer, so callers need no null check of their own. The small
// wrappers below give soundsAfter plain function pointers.
void play(void (AudioPlayer::*sound)()) {
    if (AudioPlayer* audio = AudioPlayer::Instance()) (audio->*sound)();
}

void halo() { play(&AudioPlayer::PlayGameFinishHalo); }
void lightShow() { play(&AudioPlayer::PlayFinishLightShow); }
void doubleCoin() { play(&AudioPlayer::PlayFinishDoubleCoinPop); }

// A part of the screen that pops in at `at` seconds of a clip.
void popAt(AnimationClip& clip, float at, Transform* part) {
    // The part is activated and shrunk to zero only when the clip gets here, so until then it
    // keeps the state the clip's opening step gave it. The clip keeps the raw pointer, so the part
    // has to live as long as the clip.
    clip.Add(at, [part](GameObject&) {
        part->gameObject().SetActive(true);
        part->SetLocalScale(glm::vec3(0.0f));
        return Tween::Scale(*part, 1.0f, 0.35f).SetEase(Ease::OutBack);
    });
}

}  // namespace

void LevelAnimComplete::OnEnter() {
    GameManager* game = GameManager::Instance();
    levelData = game ? game->LevelData() : nullptr;
    if (levelText) levelText->SetText("LEVEL" + std::to_string(levelData ? levelData->id : 0));
    UIBase::OnEnter();
    if (_canvasGroup) {
        _canvasGroup->alpha = 0.0f;
        _canvasGroup->interactable = false;
        CanvasGroup* group = _canvasGroup;
        // Buttons stay dead during the 0.3 s fade, so a tap left over from play cannot press NEXT
        // or claim coins.
        UIAnimation::FadeTo(*group, 1.0f, 0.3f).SetTarget(group).OnComplete([group] {
            group->interactable = true;
        });
    }
    // Routines and flags from an earlier showing are cleared first; otherwise two sweeps could run
    // at once, or an old claim could block the new one.
    StopRoutine(multiHandle);
    StopRoutine(soundHandle);
    isCoinGot = false;
    multiRunning = false;
    const LevelType type = levelData ? levelData->levelType : LevelType::Normal;
    if (type == LevelType::Normal) {
        if (animator) animator->Play(CompleteState);
        soundHandle = StartRoutine(soundsAfter(0.41f, halo, 0.82f, lightShow));
    } else {
        if (animator) animator->Play(GetCoinsState);
        coinBase = LevelComplete::CoinReward(static_cast<int32_t>(type));
        if (coinAdBtn) coinAdBtn->interactable = ZELQADCustom::IsRewardReady(coin_ad_origin);
        if (coinText) coinText->SetText("+" + std::to_string(coinBase));
        // Matches the first entry of the sweep, from which multiRoutine counts on: the player sees
        // x2 for 0.25 s, then x3.
        OnClaimMultiChange(2);
        multiRunning = true;
        multiHandle = StartRoutine(multiRoutine());
        soundHandle = StartRoutine(soundsAfter(0.35f, doubleCoin, 0.65f, lightShow));
    }
    play(&AudioPlayer::PlayGameComplete);
}

// Both times count from the start, so the second wait is only the difference: 0.35 and 0.65 give
// waits of 0.35 s and 0.30 s. `second` must not be smaller than `first`.
Routine LevelAnimComplete::soundsAfter(float first, void (*a)(), float second, void (*b)()) {
    co_await Seconds(first);
    a();
    co_await Seconds(second - first);
    b();
}

Routine LevelAnimComplete::multiRoutine() {
    // The indicator sweeps 2-3-4-5-4-3 while it runs; stopped, it holds its value.
    static constexpr int32_t sweep[] = {2, 3, 4, 5, 4, 3};
    // Has no end of its own; OnEnter and OnExit stop it through multiHandle. A full sweep takes 6
    // * 0.25 = 1.5 s, and after the last 3 the index wraps to the opening 2.
    for (size_t i = 0;;) {
        co_await Seconds(0.25f);
        // While paused the loop still waits a quarter second per turn and leaves `i` alone, so
        // after a broken-off video the sweep goes on from the value shown.
        if (!multiRunning) continue;
        i = (i + 1) % std::size(sweep);
        OnClaimMultiChange(sweep[i]);
    }
}

void LevelAnimComplete::OnClaimMultiChange(int32_t multi) {
    claimMulti = multi;
    if (multiText) multiText->SetText("x" + std::to_string(multi));
}

void LevelAnimComplete::OnCoinGetClick(bool isAd) {
    // Presses are ignored once a claim is made, while the coins are still flying, and on levels
    // that have no coin reward.
    if (isCoinGot || !levelData || levelData->levelType == LevelType::Normal) return;
    if (!isAd) {
        play(&AudioPlayer::PlayUIButtonClick);
        claim(coinBase, "level_base");
        return;
    }
    if (!coinAdBtn || !coinAdBtn->IsInteractable()) return;
    play(&AudioPlayer::PlayUIButtonClick);
    // The multiplier stands while the video plays, so the player gets the value they pressed on.
    multiRunning = false;
    // The video can outlast the screen, so the callback checks that it still exists. It also
    // checks isCoinGot, as the base reward may have been claimed in the meantime.
    WeakRef<LevelAnimComplete> self(this);
    ZELQADCustom::ShowReward(coin_ad_origin, [self](bool done) {
        LevelAnimComplete* s = self.Get();
        if (!s || s->isCoinGot) return;
        if (!done) {
            // The video was not completed: the sweep resumes and both claim buttons remain open to
            // the player.
            s->multiRunning = true;
            return;
        }
        if (s->multiText) s->multiText->SetText("x" + std::to_string(s->claimMulti));
        // With a base of 20 and the sweep stopped at 4 this claims 80. The base is part of that
        // sum and is not paid on top.
        s->claim(s->claimMulti * s->coinBase, "level_bonus");
    });
}

void LevelAnimComplete::claim(int32_t amount, const char* reason) {
    // Set before anything else, so a further press or a late video callback finds the reward
    // already taken.
    isCoinGot = true;
    multiRunning = false;
    // The coins are credited before the flight starts, so the balance does not depend on the
    // animation reaching its end.
    ApplicationModel::AddCoin(amount);
    if (EventManager* events = EventManager::Instance()) events->LogObtainCoin(amount, reason, "");
    WeakRef<LevelAnimComplete> self(this);
    // The screen stays open during the flight and is left from the callback, which does nothing if
    // the screen no longer exists.
    FlyCoinsToCounter(headCoin, amount, &transform(), coinRectTrans, [self] {
        if (auto* s = self.Get()) s->leave();
    });
}

// The common way out for NEXT and for a finished claim: the screen is popped first, then GameInit
// is called.
void LevelAnimComplete::leave() {
    if (UIManager* ui = UIManager::Instance()) ui->PopUI();
    if (GameManager* game = GameManager::Instance()) game->GameInit();
}

void LevelAnimComplete::OnNextBtnClick() {
    leave();
    play(&AudioPlayer::PlayUIButtonClick);
}

void LevelAnimComplete::OnExit() {
    // Stopped before the fade, so that no delayed sound plays and the multiplier no longer changes
    // while the screen disappears.
    StopRoutine(multiHandle);
    StopRoutine(soundHandle);
    multiRunning = false;
    if (!_canvasGroup) {
        UIBase::OnExit();
        return;
    }
    // The fade outlives this call, hence the weak reference. The explicit UIBase::OnExit bypasses
    // the override, which would otherwise start another fade.
    WeakRef<LevelAnimComplete> self(this);
    UIAnimation::FadeHide(*_canvasGroup, [self] {
        if (auto* s = self.Get()) s->UIBase::OnExit();
    });
}

LevelAnimComplete* LevelAnimComplete::Build(Scene& scene, Transform& canvas) {
    RectTransform* root = UIKit::ScreenRoot(scene, "LevelAnimComplete", canvas, 0.75f);
    auto* screen = root->gameObject().AddComponent<LevelAnimComplete>();
    WeakRef<LevelAnimComplete> self(screen);
    // Content goes under this fitted panel, while the animator and the dim belong to the root.
    Transform& r = UIKit::FitPanel(scene, root->transform(), 1920.0f)->transform();

    // The coin counter in the header: claimed coins land on its icon.
    screen->headCoin = HeadCoin::Build(scene, r, {330.0f, 860.0f});

    // The light behind the banner.
    Animator* glow = RewardGlow::Build(scene, r, 1300.0f);
    glow->transform().SetLocalPosition({0.0f, 380.0f, 0.0f});
    Transform* glowT = &glow->transform();
    screen->levelText =
        UIKit::Label(scene, "LevelText", r, {0.0f, 700.0f}, {900.0f, 120.0f}, "LEVEL1", 90.0f);
    Image* banner = UIKit::Panel(scene, "Banner", r, {0.0f, 380.0f}, {960.0f, 220.0f}, UIKit::gold, 60);
    banner->raycastTarget = false;
    UIKit::Label(scene, "Text", banner->transform(), {0.0f, 0.0f}, {900.0f, 200.0f}, "LEVEL COMPLETE!", 86.0f,
                 Colors::Hex(0x5B3A00), true);
    Transform* bannerT = &banner->transform();
    // Three stars under the banner, as a win shows them.
    RectTransform* stars = UIKit::Element(scene, "Stars", r, {0.0f, 130.0f}, {700.0f, 200.0f});
    std::vector<Transform*> starTs;
    for (int i = 0; i < 3; ++i) {
        // Puts the stars at x = -230, 0 and 230, with the middle one raised by 30.
        RectTransform* s = UIKit::Element(scene, "Star", stars->transform(),
                                          {-230.0f + 230.0f * i, i == 1 ? 30.0f : 0.0f}, {190.0f, 190.0f});
        auto* img = s->gameObject().AddComponent<Image>();
        img->sprite = Shapes::Icon(U'\u2605');
        img->preserveAspect = true;
        img->color = UIKit::gold;
        img->raycastTarget = false;
        starTs.push_back(&s->transform());
    }

    // The coin reward of hard levels.
    const CoinRewardCard coins = CoinRewardCard::Build(scene, "Coins", r, {0.0f, -230.0f}, [self](bool isAd) {
        if (auto* p = self.Get()) p->OnCoinGetClick(isAd);
    });
    screen->coinRectTrans = coins.coinPicture;
    screen->coinText = coins.coinText;
    screen->multiText = coins.multiText;
    screen->coinAdBtn = coins.adBtn;
    Transform* coinsT = &coins.card->transform();
    Button* next = UIKit::TextButton(scene, "NextBtn", r, {0.0f, -600.0f}, {560.0f, 170.0f}, "NEXT",
                                     UIKit::green, UIKit::Calls(screen, &LevelAnimComplete::OnNextBtnClick));
    Transform* nextT = &next->transform();

    auto* animator = root->gameObject().AddComponent<Animator>();
    // Builds both clips from one recipe; they differ only in whether the coin card or NEXT comes
    // in last. Capturing by reference is fine here because the recipe is used only within Build.
    auto clip = [&](const char* name, bool coinsShown) {
        AnimationClip a{name};
        // The step runs long after Build has returned, so it captures the pointers and the star
        // list by value.
        a.Add(0.0f, [glowT, coinsT, nextT, starTs, coinsShown](GameObject&) {
            // Every part starts hidden; the clip brings in its own.
            coinsT->gameObject().SetActive(false);
            // NEXT is switched off for the coin form, which leaves claiming as the way on. In the
            // normal form it is active but scaled to zero until its own step.
            nextT->gameObject().SetActive(!coinsShown);
            nextT->SetLocalScale(glm::vec3(0.0f));
            for (Transform* s : starTs) s->SetLocalScale(glm::vec3(0.0f));
            glowT->SetLocalScale(glm::vec3(0.0f));
            if (auto* g = glowT->gameObject().GetComponent<Animator>()) g->Play(RewardGlow::RewardState);
            return Tween::Scale(*glowT, 1.0f, 0.5f).SetEase(Ease::OutQuad);
        });
        popAt(a, 0.1f, bannerT);
        // The stars follow each other at 0.35, 0.50 and 0.65 s.
        for (size_t i = 0; i < starTs.size(); ++i) popAt(a, 0.35f + 0.15f * static_cast<float>(i), starTs[i]);
        if (coinsShown)
            popAt(a, 0.8f, coinsT);
        else
            popAt(a, 0.9f, nextT);
        // Covers the latest step: NEXT starts at 0.9 s and takes 0.35 s, ending at 1.25 s. Raise
        // this when adding a later step.
        a.length = 1.3f;
        return a;
    };
    // The names must be the ones OnEnter passes to Play.
    animator->AddClip(clip(CompleteState, false));
    animator->AddClip(clip(GetCoinsState, true));
    screen->animator = animator;
    return screen;
}
