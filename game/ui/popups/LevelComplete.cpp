/*
 * Runs the win screen as a timed chain of stages, tracked in `stage` and moved along by
 * coroutines. OnEnter takes the result from GameManager, resets what an earlier showing left and
 * starts enterRoutine, which opens the coin card or, for a Normal level, goes straight to
 * starRoutine. A claim on the card pays out, flies the coins and, once they land, hands over to
 * starRoutine, which sends one star per cue left and goal done to the total and then brings in the
 * next button. Build makes the tree, and showGoal depends on its child order. Delayed callbacks
 * hold a WeakRef and test it first.
 */
#include "game/ui/popups/LevelComplete.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleBurst.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticles.h"
#include "game/ads/ZELQADCustom.h"
#include "game/audio/AudioPlayer.h"
#include "game/balls/BillardIconSpriteSet.h"
#include "game/events/EventManager.h"
#include "game/level/GameManager.h"
#include "game/level/LevelData.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/DataBase.h"
#include "game/table/BezierUtils.h"
#include "game/ui/HeadCoin.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIManager.h"
#include "game/ui/popups/CoinRewardCard.h"
#include "game/ui/popups/UIAnimation.h"

namespace {

// The tween reads and writes alpha through a raw group pointer, so it is linked to the group's
// object and ends with it.
Tween fadeGroup(CanvasGroup* group, float to, float seconds) {
    return Tween::To<float>([group] { return group->alpha; }, [group](const float& a) { group->alpha = a; },
                            to, seconds)
        .SetLink(group->gameObject());
}

// A stage's entrance: it grows into place.
void popIn(Transform& t) {
    // An entrance still running from an earlier showing would pull at the same scale, so it is
    // ended before the start size is set.
    Tween::KillTarget(&t);
    t.SetLocalScale(glm::vec3(0.6f));
    Tween::Scale(t, 1.0f, 0.3f).SetEase(Ease::OutBack);
}

// A star with a soft glow behind it, as it flies from a label to the star total.
GameObject* flyingStar(Transform* parent) {
    // The glow is the 150-unit root and the star a 110-unit child, so moving, turning or scaling
    // the root carries both. Neither takes raycasts, which keeps stars in flight from catching
    // taps.
    Scene& scene = parent->gameObject().scene();
    RectTransform* root = UIKit::Element(scene, "FlyStar", *parent, {0.0f, 0.0f}, {150.0f, 150.0f});
    auto* glow = root->gameObject().AddComponent<Image>();
    glow->sprite = ParticleBurst::SoftDot();
    glow->color = Colors::Hex(0xFDE68A, 0.7f);
    glow->raycastTarget = false;
    RectTransform* picture = UIKit::Element(scene, "Star", root->transform(), {0.0f, 0.0f}, {110.0f, 110.0f});
    auto* star = picture->gameObject().AddComponent<Image>();
    star->sprite = Shapes::Icon(U'\u2605');
    star->preserveAspect = true;
    star->color = UIKit::gold;
    star->raycastTarget = false;
    return &root->gameObject();
}

}  // namespace

// The number comes from the same constant OnEnter tests before it shows the caption, so the text
// and the condition stay in step.
std::string LevelComplete::StarCaption() {
    return "Stars count from level " + std::to_string(Data::DataBase::StarUnlockLevel);
}

void LevelComplete::showGoal() {
    // The panels are picked by index: 0 for Normal, 1 for Sequentially, 2 for Target. With fewer
    // children, or no level, the display is left as it was.
    if (!goalTrans || goalTrans->childCount() < 3 || !levelData) return;
    const GoalType type = levelData->goalType;
    for (int32_t i = 0; i < 3; ++i)
        goalTrans->GetChild(i)->gameObject().SetActive((i == 0 && type == GoalType::Normal) ||
                                                       (i == 1 && type == GoalType::Sequentially) ||
                                                       (i == 2 && type == GoalType::Target));
    // The Normal panel has fixed text and needs no ball. On an empty queue back() and front()
    // below would be undefined.
    if (type == GoalType::Normal || goalQueue.empty()) return;
    // The last goal step: the sequence's last ball, or the target ball.
    const int32_t number = type == GoalType::Sequentially ? goalQueue.back() : goalQueue.front();
    Transform* panel = goalTrans->GetChild(type == GoalType::Sequentially ? 1 : 2);
    std::shared_ptr<Sprite> icon;
    if (billardIconSet) billardIconSet->TryGetValue(number, icon);
    // With an icon the picture is drawn untinted and the number label hidden; without one a gold
    // disc carries the number. Sprite, colour and label are set both ways because an earlier level
    // may have left the other case.
    if (auto* image = panel->gameObject().GetComponent<Image>()) {
        image->sprite = icon ? icon : Shapes::Circle(128);
        image->color = icon ? Colors::white : UIKit::gold;
    }
    if (Text* label = panel->gameObject().GetComponentInChildren<Text>(true)) {
        label->SetText(std::to_string(number));
        label->gameObject().SetActive(!icon);
    }
}

void LevelComplete::OnExit() {
    StopRoutine(multiHandle);
    // A screen that has no group or is already inactive has nothing to fade, so it closes at once.
    if (!_canvasGroup || !gameObject().activeSelf()) {
        UIBase::OnExit();
        return;
    }
    // The base exit waits for the fade to finish; the weak reference covers a screen destroyed
    // while it runs.
    WeakRef<LevelComplete> self(this);
    UIAnimation::FadeHide(*_canvasGroup, [self] {
        if (auto* s = self.Get()) s->UIBase::OnExit();
    });
}

int32_t LevelComplete::CoinReward(int32_t levelType) {
    // Any value other than Normal and Hard falls through to 15, so a new level type would pay that
    // much until it gets its own case here.
    if (levelType == static_cast<int32_t>(LevelType::Normal)) return 0;
    return levelType == static_cast<int32_t>(LevelType::Hard) ? 10 : 15;
}

void LevelComplete::OnEnter() {
    // The counts and the goal queue are taken once, here, and stay fixed for this showing. Without
    // a GameManager the screen still opens, with zero counts and no goal.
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
    // The screen may be shown again, so the later stages, the next button and the claim flag
    // return to their starting state first.
    for (GameObject* go : {step2Go, step3Go, step4Go})
        if (go) go->SetActive(false);
    if (continueTrans) continueTrans->SetLocalScale(glm::vec3(0.0f));
    isCoinGot = false;
    showGoal();
    // Below the star event's level no star is stored: the screen says when they start counting.
    if (starCaption)
        starCaption->gameObject().SetActive(levelData && levelData->id < Data::DataBase::StarUnlockLevel);
    UIBase::OnEnter();
    if (_canvasGroup) {
        // The screen starts invisible and ignores input until enterRoutine has faded it in.
        _canvasGroup->alpha = 0.0f;
        _canvasGroup->interactable = false;
    }
    if (step1Go) step1Go->SetActive(true);
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayGameComplete();
    // Routines left from an earlier showing would go on changing the stage and the labels beside
    // the new ones, so all three are stopped first.
    StopRoutine(stageHandle);
    StopRoutine(starHandle);
    StopRoutine(multiHandle);
    stage = 1;
    stageHandle = StartRoutine(enterRoutine());
}

Routine LevelComplete::enterRoutine() {
    // The next stage begins 0.8 s in (coins for hard levels, else the star total); the screen
    // itself fades in after 1.2 s whatever the stage.
    co_await Seconds(0.8f);
    const int32_t type = levelData ? static_cast<int32_t>(levelData->levelType) : 0;
    if (type == static_cast<int32_t>(LevelType::Normal)) {
        // Started as a routine of its own, not awaited here, so that the fade below still happens
        // on time while the star stage runs its longer course.
        starHandle = StartRoutine(starRoutine());
    } else {
        // OnCoinGetClick accepts claims in stage 2 only, and coinBase must be set before a claim
        // can be worked out.
        stage = 2;
        coinBase = CoinReward(type);
        if (coinAdBtn) coinAdBtn->interactable = ZELQADCustom::IsRewardReady(coin_ad_origin);
        if (coinText) coinText->SetText("+" + std::to_string(coinBase));
        OnClaimMultiChange(2);
        if (step2Go) {
            step2Go->SetActive(true);
            popIn(step2Go->transform());
        }
        multiHandle = StartRoutine(multiRoutine());
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayFinishDoubleCoinPop();
    }
    // Added to the first 0.8 s this makes the 1.2 s. The fade takes 0.3 s more, so the claim
    // buttons of a hard level answer from about 1.5 s after opening.
    co_await Seconds(0.4f);
    for (float t = 0.0f; t < 0.3f; t += Time::deltaTime()) {
        if (_canvasGroup) _canvasGroup->alpha = t / 0.3f;
        co_await NextFrame();
    }
    // The loop steps by frame time and can stop short of full alpha, so the end value is set
    // exactly.
    if (_canvasGroup) {
        _canvasGroup->alpha = 1.0f;
        _canvasGroup->interactable = true;
    }
}

Routine LevelComplete::multiRoutine() {
    // The running multiplier sweeps 2-3-4-5-4-3 until a claim stops it.
    static constexpr int32_t sweep[] = {2, 3, 4, 5, 4, 3};
    // Six entries at 0.25 s make a cycle of 1.5 s. The ends 2 and 5 are listed once each, so the
    // wrap from the last 3 back to 2 is a single step. The loop has no exit of its own: it runs
    // until its handle is stopped, by claim, OnExit or the next OnEnter.
    for (size_t i = 0;; i = (i + 1) % std::size(sweep)) {
        OnClaimMultiChange(sweep[i]);
        co_await Seconds(0.25f);
    }
}

void LevelComplete::OnClaimMultiChange(int32_t multi) {
    // The video claim pays by claimMulti, so the value and its label change together here.
    claimMulti = multi;
    if (multiText) multiText->SetText("x" + std::to_string(multi));
}

void LevelComplete::OnCoinGetClick(bool isAd) {
    // Refuses a second claim and a tap outside the coin stage.
    if (isCoinGot || stage != 2) return;
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIButtonClick();
    if (!isAd) {
        // The plain claim pays the base alone, 10 for a Hard level, whatever multiplier is
        // showing.
        claim(coinBase, "level_base");
        return;
    }
    if (!coinAdBtn || !coinAdBtn->IsInteractable()) return;
    WeakRef<LevelComplete> self(this);
    ZELQADCustom::ShowReward(coin_ad_origin, [self](bool done) {
        LevelComplete* s = self.Get();
        // Checked again on return, because the plain claim may have been made, or the screen
        // destroyed, while the video was open. An unfinished video pays nothing and leaves both
        // claims open.
        if (!s || !done || s->isCoinGot) return;
        if (s->multiText) s->multiText->SetText("x" + std::to_string(s->claimMulti));
        // With a multiplier of 4 on a level worth 15 this pays 60.
        s->claim(s->claimMulti * s->coinBase, "level_bonus");
    });
}

void LevelComplete::claim(int32_t amount, const char* reason) {
    // Set before anything else, so that a further tap or a late video callback finds the reward
    // already taken.
    isCoinGot = true;
    StopRoutine(multiHandle);
    // The coins are added before the flight starts, so the balance does not depend on the
    // animation reaching its end.
    ApplicationModel::AddCoin(amount);
    if (EventManager* events = EventManager::Instance()) events->LogObtainCoin(amount, reason, "");
    WeakRef<LevelComplete> self(this);
    FlyCoinsToCounter(headCoin, amount, &transform(), coinRectTrans, [self] {
        if (auto* s = self.Get()) s->coinsLanded();
    });
}

void LevelComplete::coinsLanded() {
    // Once starRoutine has moved the stage to 3, a further call does nothing and the star total
    // cannot start over.
    if (stage != 2) return;
    if (step2Go) step2Go->SetActive(false);
    StopRoutine(starHandle);
    starHandle = StartRoutine(starRoutine());
}

Routine LevelComplete::starRoutine() {
    stage = 3;
    if (_canvasGroup) _canvasGroup->interactable = false;
    if (starGetEff) starGetEff->Stop();
    if (step3Go) {
        step3Go->SetActive(true);
        popIn(step3Go->transform());
    }
    // The total counts landings, not launches: starArrived raises it by one for each star, from
    // zero here.
    starTotal = 0;
    if (continueTrans) continueTrans->SetLocalScale(glm::vec3(0.0f));
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayGameFinishHalo();
    co_await Seconds(2.5f);
    stage = 4;
    // Length of the flight stage. With 3 cues and 5 goals it is 8 * 0.15 + 0.9 = 2.1 s. The last
    // star leaves its label at 1.34 s and lands 0.8 s later, at 2.14 s, before the wait of
    // duration + 0.2 = 2.3 s is over. A change to the spacing, the goal delay or the flight time
    // in flyStar has to be matched here, or the layer is switched off with stars still in the air.
    const float duration = static_cast<float>(cueRest + goalComplete) * 0.15f + 0.9f;
    Log::Info("showStep4 duration {}", duration);
    if (step4Go) {
        step4Go->SetActive(true);
        if (auto* group = step4Go->GetComponent<CanvasGroup>()) {
            group->alpha = 0.0f;
            Sequence fade = Sequence::Create();
            // In over 0.2 s, held until duration, then out over 0.2 s. For a duration of 2.1 s the
            // sequence ends at 2.3 s, just as the layer is switched off.
            fade.Append(fadeGroup(group, 1.0f, 0.2f))
                .AppendInterval(duration - 0.2f)
                .Append(fadeGroup(group, 0.0f, 0.2f));
            fade.SetLink(*step4Go);
        }
    }
    // One star per cue left from the cues label, then one per goal from the goals label.
    cueCount = cueRest;
    // These copies count down as stars leave. cueRest and goalComplete stay whole, since the loops
    // and delays below read them.
    goalCount = goalComplete;
    for (int32_t i = 0; i < cueRest; ++i) flyStar(i, cueRestText, &cueCount, 0.0f);
    // The goal stars wait for the cue stars: 3 cues at 0.15 s each plus a pause of 0.2 s delay the
    // first goal star by 0.65 s.
    const float goalDelay = static_cast<float>(cueRest) * 0.15f + 0.2f;
    for (int32_t i = 0; i < goalComplete; ++i) flyStar(i, completeText, &goalCount, goalDelay);
    co_await Seconds(duration + 0.2f);
    stage = 5;
    if (_canvasGroup) _canvasGroup->interactable = true;
    if (step4Go) step4Go->SetActive(false);
    // The button was shrunk to nothing earlier, so growing it is what makes it appear.
    if (continueTrans) Tween::Scale(*continueTrans, 1.0f, 0.25f).SetEase(Ease::OutBack);
}

void LevelComplete::flyStar(int32_t index, Text* label, int32_t* labelCount, float delay) {
    if (!step4Go || !label) return;
    // A set template is copied, otherwise flyingStar builds the star. Its parent is the flight
    // layer, so it fades with the layer and its local origin is the target.
    GameObject* star = gameObject().scene().Instantiate(
        flyStarTemplate ? flyStarTemplate : Template(flyingStar), &step4Go->transform());
    if (!star) return;
    star->SetActive(false);
    Transform& st = star->transform();
    // Placed before it shrinks to nothing: a zero scale has no way back to the canvas.
    RectTransform* rect = EnsureRect(*star);
    if (RectTransform* from = label->rectTransform()) rect->SetCanvasPosition(from->canvasPosition());
    st.SetLocalScale(glm::vec3(0.0f));
    star->SetActive(true);
    // Drawn once per star: r1 bends the path sideways and r2 in height, so stars from the same
    // label spread out.
    const float r1 = std::uniform_real_distribution<float>(0.0f, 2.0f)(rng);
    const float r2 = std::uniform_real_distribution<float>(0.5f, 1.2f)(rng);
    WeakRef<LevelComplete> self(this);
    Sequence lift = Sequence::Create();
    // Goal star 2 after 3 cues waits 2 * 0.15 + 0.65 = 0.95 s.
    lift.AppendInterval(static_cast<float>(index) * 0.15f + delay);
    // The label swells in 0.09 s and shrinks back in 0.06 s, which together fill the 0.15 s
    // between two stars.
    lift.Append(Tween::Scale(label->transform(), 1.5f, 0.09f));
    lift.AppendCallback([self, star, label, labelCount, r1, r2] {
        // labelCount points into the screen object, so it must not be touched once the screen is
        // gone.
        if (!self.Get()) return;
        *labelCount = std::max(0, *labelCount - 1);
        label->SetText(std::to_string(*labelCount));
        Tween::Scale(label->transform(), 1.0f, 0.06f);
        Transform& t = star->transform();
        // A curve bent by chance, sampled at 20 points, into the flight layer's origin.
        const glm::vec3 p0 = t.localPosition();
        // For p0 at (-60, 350), r1 of 1.5 and r2 of 0.8 the bend point is (-90, 280).
        const glm::vec3 bend(r1 * p0.x, r2 * p0.y, 0.0f);
        std::vector<glm::vec3> points;
        // k starts at 1 because the star already stands at p0; k = 20 gives 1.0, the end of the
        // curve.
        for (int k = 1; k <= 20; ++k)
            points.push_back(ZELQBezier::BezierUtils::CalculateCubicBezierPointPublic(
                static_cast<float>(k) * 0.05f, p0, bend, glm::vec3(0.0f)));
        Tween::Path(t, points, 0.8f, true).SetEase(Ease::InQuad).OnComplete([self, star] {
            star->scene().Destroy(star);
            if (LevelComplete* me = self.Get()) me->starArrived();
        });
        // The scale was zero until now, so this is the moment the star becomes visible.
        t.SetLocalScale(glm::vec3(0.3f));
        Sequence grow = Sequence::Create();
        // Grows to 1.5 by 0.4 s, then shrinks to 0.8 between 0.56 s and 0.8 s, reaching its last
        // size just as the path ends.
        grow.Append(Tween::Scale(t, 1.5f, 0.4f)).Insert(0.56f, Tween::Scale(t, 0.8f, 0.24f));
        grow.SetLink(*star);
        Tween::LocalRotateEuler(t, {0.0f, 0.0f, 270.0f}, 0.8f).SetEase(Ease::Linear);
    });
    lift.SetLink(*star);
}

void LevelComplete::starArrived() {
    ++starTotal;
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayFinishStarFlyEnd();

    if (starText) starText->SetText(std::to_string(starTotal));
    if (!starGetEff) return;
    if (Transform* parent = starGetEff->transform().parent()) {
        // Stars of a group land 0.15 s apart and the pulse lasts 0.2 s, so the previous pulse can
        // still be running and must end before the scale is set again.
        Tween::KillTarget(parent);
        parent->SetLocalScale(glm::vec3(1.3f));
        Tween::Scale(*parent, 1.0f, 0.2f).SetEase(Ease::OutBack);
    }
    starGetEff->Play();
}

void LevelComplete::OnNextBtnClick() {
    // Each manager is tested on its own, so a missing one drops just its own step.
    if (UIManager* ui = UIManager::Instance()) ui->PopUI();
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIButtonClick();
    if (GameManager* game = GameManager::Instance()) game->GameInit();
}

LevelComplete* LevelComplete::Build(Scene& scene, Transform& canvas) {
    RectTransform* root = UIKit::ScreenRoot(scene, "LevelComplete", canvas, 0.75f);
    auto* screen = root->gameObject().AddComponent<LevelComplete>();
    // Taken as soon as the component exists, because the coin card's buttons call back through it.
    WeakRef<LevelComplete> self(screen);
    Transform& r = root->transform();

    // The coin counter in the header: the claimed coins land on its icon. Its outline lies under
    // the icon and the count.
    HeadCoin* headCoin = HeadCoin::Build(scene, r, {330.0f, 860.0f});
    Image* edge = UIKit::Panel(scene, "Edge", headCoin->transform(), {0.0f, 0.0f}, {300.0f, 90.0f},
                               UIKit::panelEdge, 45);
    edge->sprite = Shapes::RoundedRectOutline(45, 5);
    edge->raycastTarget = false;
    edge->transform().SetAsFirstSibling();
    screen->headCoin = headCoin;

    screen->levelText =
        UIKit::Label(scene, "LevelText", r, {0.0f, 700.0f}, {900.0f, 120.0f}, "LEVEL1", 90.0f);
    Image* banner = UIKit::Panel(scene, "Step1", r, {0.0f, 520.0f}, {960.0f, 200.0f}, UIKit::gold, 60);
    banner->raycastTarget = false;
    UIKit::Label(scene, "Text", banner->gameObject().transform(), {0.0f, 0.0f}, {900.0f, 200.0f},
                 "LEVEL COMPLETE!", 86.0f, Colors::Hex(0x5B3A00), true);
    screen->step1Go = &banner->gameObject();

    Image* stats = UIKit::Panel(scene, "Stats", r, {0.0f, 240.0f}, {860.0f, 260.0f}, UIKit::panelColor, 48);
    stats->raycastTarget = false;
    Transform& s = stats->gameObject().transform();
    UIKit::Label(scene, "CueLabel", s, {-210.0f, 60.0f}, {400.0f, 70.0f}, "Cues left", 44.0f);
    screen->cueRestText =
        UIKit::Label(scene, "CueRest", s, {-210.0f, -40.0f}, {400.0f, 110.0f}, "0", 90.0f, UIKit::gold);
    UIKit::Label(scene, "GoalLabel", s, {210.0f, 60.0f}, {400.0f, 70.0f}, "Goals", 44.0f);
    screen->completeText =
        UIKit::Label(scene, "Complete", s, {140.0f, -40.0f}, {200.0f, 110.0f}, "0", 90.0f, UIKit::gold);
    // The goal as the level showed it: any goal ball, the sequence's last ball, or the target ball.
    RectTransform* goals = UIKit::Element(scene, "GoalDisplay", s, {300.0f, -40.0f}, {120.0f, 120.0f});
    // The order of these children is a contract with showGoal: Normal first, then Sequentially,
    // then Target.
    UIKit::Label(scene, "Normal", goals->transform(), {0.0f, 0.0f}, {120.0f, 100.0f}, "ANY \u2605", 34.0f);
    for (const char* name : {"Sequentially", "Target"}) {
        RectTransform* ball = UIKit::Element(scene, name, goals->transform(), {0.0f, 0.0f}, {100.0f, 100.0f});
        auto* img = ball->gameObject().AddComponent<Image>();
        img->raycastTarget = false;
        img->preserveAspect = true;
        UIKit::Label(scene, "Number", ball->transform(), {0.0f, 0.0f}, {100.0f, 100.0f}, "", 48.0f,
                     Colors::Hex(0x1E2A44));
    }
    screen->goalTrans = &goals->transform();

    // The card takes the same place as the star total built below. coinsLanded closes it before
    // the total opens, so the two do not overlap.
    const CoinRewardCard coins = CoinRewardCard::Build(scene, "Step2", r, {0.0f, -150.0f}, [self](bool isAd) {
        if (auto* p = self.Get()) p->OnCoinGetClick(isAd);
    });
    screen->coinRectTrans = coins.coinPicture;
    screen->coinText = coins.coinText;
    screen->multiText = coins.multiText;
    screen->coinAdBtn = coins.adBtn;
    screen->step2Go = coins.card;

    Image* total = UIKit::Panel(scene, "Step3", r, {0.0f, -150.0f}, {600.0f, 300.0f}, UIKit::panelColor, 150);
    total->raycastTarget = false;
    Transform& tt = total->gameObject().transform();
    const glm::vec2 starAt{-150.0f, 0.0f};
    Text* starIcon = UIKit::Label(scene, "Star", tt, starAt, {220.0f, 220.0f}, "\u2605", 170.0f, UIKit::gold);
    screen->starFlyEndTrans = starIcon->rectTransform();
    screen->starCaption = UIKit::Label(scene, "StarCaption", tt, {0.0f, -190.0f}, {860.0f, 60.0f},
                                       StarCaption(), 40.0f, Colors::Hex(0xFFFFFF, 0.85f));
    screen->starText =
        UIKit::Label(scene, "StarText", tt, {80.0f, 0.0f}, {300.0f, 200.0f}, "", 130.0f, UIKit::gold);
    // The burst hangs under the star sign because starArrived pulses the burst's parent, which
    // makes the sign itself jump.
    RectTransform* burst =
        UIKit::Element(scene, "StarGetEff", starIcon->transform(), {0.0f, 0.0f}, {10.0f, 10.0f});
    auto* sparks = burst->gameObject().AddComponent<UIParticles>();
    sparks->sprite = Shapes::Icon(U'\u2605');
    ParticleSettings& ps = sparks->settings();
    ps.burstCount = 10;
    ps.speedMin = 250.0f;
    ps.speedMax = 600.0f;
    ps.lifeMin = 0.3f;
    ps.lifeMax = 0.55f;
    ps.sizeStart = 44.0f;
    ps.sizeEnd = 6.0f;
    ps.startColor = Colors::Hex(0xFEF08A);
    ps.endColor = Colors::Hex(0xF59E0B, 0.0f);
    ps.drag = 3.0f;
    ps.radius = 30.0f;
    screen->starGetEff = sparks;
    screen->step3Go = &total->gameObject();

    // The star flight layer sits on the total's star, so the stars fly to its origin.
    RectTransform* flight =
        UIKit::Element(scene, "Step4", r, glm::vec2(0.0f, -150.0f) + starAt, {10.0f, 10.0f});
    // starRoutine fades the whole layer through this group; without it the fade is skipped.
    flight->gameObject().AddComponent<CanvasGroup>();
    screen->step4Go = &flight->gameObject();

    Button* next = UIKit::TextButton(scene, "NextBtn", r, {0.0f, -560.0f}, {560.0f, 170.0f}, "NEXT",
                                     UIKit::green, UIKit::Calls(screen, &LevelComplete::OnNextBtnClick));
    screen->continueTrans = &next->gameObject().transform();
    return screen;
}
