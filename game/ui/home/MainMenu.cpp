/*
 * Builds the home screen with its top bar, four tabs and panels, and runs a chain of reward
 * animations on entry. The chain goes from the star flight to star level-ups, then to the tour's
 * progress and last to levelButton; a step hands on to the next directly or through an animation's
 * callback. A pending reward waits in eventRewardData, with hasEventReward set, until a tap on the
 * item animation claims it, and its origin decides where the chain resumes. Build comes first,
 * then Init, which hooks the star card to the chain, and then OnEnter, which starts it.
 */
#include "game/ui/home/MainMenu.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioPlayer.h"
#include "game/events/EventChannelAssets.h"
#include "game/events/EventManager.h"
#include "game/events/VoidEventListener.h"
#include "game/level/GameManager.h"
#include "game/level/LevelData.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/DataBase.h"
#include "game/progress/LifeCalculater.h"
#include "game/progress/LifeTimer.h"
#include "game/progress/RewardTimeManager.h"
#include "game/progress/TimeConvert.h"
#include "game/ui/RewardSkin.h"
#include "game/ui/UIFit.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIManager.h"
#include "game/ui/home/BottomButtonToggle.h"
#include "game/ui/home/BottomButtonToggleGroup.h"
#include "game/ui/home/CuePanel.h"
#include "game/ui/home/HomeItemGetAnimation.h"
#include "game/ui/home/HomePanel.h"
#include "game/ui/home/HomeStarCard.h"
#include "game/ui/home/HomeStarFlyAnimation.h"
#include "game/ui/home/HomeTourChangeAnimation.h"
#include "game/ui/home/ShopPanel.h"
#include "game/ui/home/TourPanel.h"
#include "game/ui/popups/MiscUtils.h"

// Brings up the tabs and panels first, then fills the home panel from the stored progress. The
// star card's hook appends to a list, so running Init again would start the chain twice for one
// enabling.
void MainMenu::Init() {
    if (toggleGroup) {
        toggleGroup->startToggle = homeTab;
        toggleGroup->Init();
        WeakRef<MainMenu> self(this);
        // Set after the group's own Init, so a change raised inside that call does not arrive
        // here; the first panel is shown explicitly below.
        toggleGroup->OnToggleChangAction = [self](int32_t index) {
            if (auto* m = self.Get()) m->OnPanelChange(index);
        };
    }
    if (shopPanel) shopPanel->Init();
    if (homePanel) homePanel->Init();
    if (cuePanel) cuePanel->Init();
    if (tourPanel) tourPanel->Init();
    // No tab has this index, so the call below cannot be taken for a repeat of the open tab, and
    // showPanel ignores it when asked to hide the previous panel.
    lastPanelIndex = -1;
    OnPanelChange(CurrentToggle());
    if (homePanel) {
        homePanel->InitStar(ApplicationModel::CurrentStar, ApplicationModel::StarEventLevel);
        homePanel->SetLevelText("LEVEL " + std::to_string(ApplicationModel::CurrentLevel));
        homePanel->SetTour(ApplicationModel::CurrentLevel);
        if (homePanel->star) {
            WeakRef<MainMenu> self(this);
            // Added after the first OnPanelChange, so showing the home panel during Init does not
            // start the chain yet.
            homePanel->star->EnableAction.push_back([self] {
                if (auto* m = self.Get()) m->checkStarFly();
            });
        }
    }
    if (homeStarFlyAnimation) homeStarFlyAnimation->Hide();
    if (homeItemGetAnimation) homeItemGetAnimation->Hide();
    if (homeTourChangeAnimation) homeTourChangeAnimation->Init();
    UIBase::Init();
}

// The chain starts before the top bar is refreshed, so the bar also shows what the chain has
// granted on the way.
void MainMenu::OnEnter() {
    OnGameInitUpdatedEvent();
    UIBase::OnEnter();
    refreshTopBar();
}

void MainMenu::OnExit() {
    // The event check stays off until a later chain reaches startEventCheck.
    canCheckEventEnd = false;
    UIBase::OnExit();
}

int32_t MainMenu::CurrentToggle() const { return toggleGroup ? toggleGroup->CurrentToggle() : homeTab; }

void MainMenu::Update() {
    // The refill clock ticks in seconds; twice a second keeps it exact enough.
    topBarClock -= Time::unscaledDeltaTime();
    if (topBarClock <= 0.0f) refreshTopBar();
    checkEventEnd();
}

// Looks for the end of the star event each frame, but only between the end of a chain and the next
// tab change or exit, so its popup does not cut into the reward animations.
void MainMenu::checkEventEnd() {
    // A popup on top takes the group's input away, and the check waits until it is closed.
    if (!canCheckEventEnd || !_canvasGroup || !_canvasGroup->interactable) return;
    if (!ApplicationModel::IsStarEventUnlock()) return;
    RewardTimeManager* timers = RewardTimeManager::Instance();
    // Without the timer object the remaining time is read directly, and 0 or less counts as ended.
    const bool ended = timers ? timers->IsStartEventEnd() : RewardTimeManager::GetStarEventRest() <= 0;
    if (!ended) return;
    if (UIManager* ui = UIManager::Instance(); ui && ui->IsRegistered(UIType::StarEventStart))
        ui->PushUI(UIType::StarEventStart);
    // Has to happen in the same pass: an event left as ended would be found again by a later
    // Update and push its popup once more. The timers and the card follow the restarted store.
    ApplicationModel::RestartStarEvent();
    if (timers) timers->OnStarEventTimeChange();
    if (homePanel) homePanel->RestartStarEvent();
}

// Indices follow the tab order made in Build: shop, home, cues, tours. Build also uses the answer
// to fade and disable a tab whose panel is missing, so the panels must exist before the tabs.
bool MainMenu::HasPanel(int32_t index) const {
    switch (index) {
        case 0:
            return shopPanel != nullptr;
        case 1:
            return homePanel != nullptr;
        case 2:
            return cuePanel != nullptr;
        case 3:
            return tourPanel != nullptr;
        default:
            return false;
    }
}

// An index outside 0 to 3 does nothing; OnPanelChange relies on that when it hides panel -1 the
// first time.
void MainMenu::showPanel(int32_t index, bool show) {
    switch (index) {
        case 0:
            if (shopPanel) show ? shopPanel->Show() : shopPanel->Hide();
            break;
        case 1:
            if (homePanel) show ? homePanel->Show() : homePanel->Hide();
            break;
        case 2:
            if (cuePanel) show ? cuePanel->Show() : cuePanel->Hide();
            break;
        case 3:
            if (tourPanel) show ? tourPanel->Show() : tourPanel->Hide();
            break;
        default:
            break;
    }
}

void MainMenu::OnSettingBtnClick() {
    if (UIManager* ui = UIManager::Instance()) ui->PushUI(UIType::Setting);
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIButtonClick();
}

void MainMenu::OnHeadCoinBtnClick() {
    if (UIManager* ui = UIManager::Instance()) ui->ShowShop(Data::DataBase::HeadCoinOrigin);
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIButtonClick();
}

void MainMenu::OnLifeSuplymentBtnClick() {
    if (UIManager* ui = UIManager::Instance(); ui && ui->IsRegistered(UIType::LifeSupplement))
        ui->ShowLifeSupplementPopup(0);
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIButtonClick();
}

// Pops the badge in only when it was hidden, so repeated calls while a cue is marked do not replay
// the animation.
void MainMenu::CheckCueTips() {
    if (!cueTipsTrans) return;
    GameObject& badge = cueTipsTrans->gameObject();
    if (!ApplicationModel::HasMarkerCue()) {
        badge.SetActive(false);
        return;
    }
    Tween::KillTarget(cueTipsTrans);
    if (!badge.activeSelf()) {
        badge.SetActive(true);
        cueTipsTrans->SetLocalScale(glm::vec3(0.0f));
        Tween::Scale(*cueTipsTrans, 1.0f, 0.2f).SetEase(Ease::OutBack);
    } else {
        // The tween killed above may have stopped partway, say at 0.4, so a badge already on show
        // is set to full size.
        cueTipsTrans->SetLocalScale(glm::vec3(1.0f));
    }
}

// Called by the clock in Update and on entry. Each call restarts the half-second countdown, so a
// refresh between two ticks also moves the next tick back.
void MainMenu::refreshTopBar() {
    topBarClock = 0.5f;
    LifeCalculater::InitLife();
    const bool unlimited = LifeCalculater::HasReward();
    if (lifeText)
        lifeText->SetText(unlimited ? LifeTimer::infinityMarkup
                                    : std::to_string(LifeCalculater::GetCurrentLife()));
    if (lifeTimeText) {
        // The order matters: time left on unlimited lives comes before "FULL", and the refill
        // countdown is shown only when neither applies.
        if (unlimited)
            lifeTimeText->SetText(TimeConvert::ToString(LifeCalculater::GetRewardTimeRest()));
        else if (LifeCalculater::IsFull())
            lifeTimeText->SetText("FULL");
        else
            lifeTimeText->SetText(TimeConvert::ToString(LifeCalculater::GetSaveLifeRemaining()));
    }
    if (coinText) coinText->SetText(std::to_string(ApplicationModel::CurrentCoin));
    if (starText) starText->SetText(std::to_string(ApplicationModel::CurrentStar));
}

// Puts the tour strip back in its resting pose and then starts the chain, from the stars when the
// star event is unlocked and otherwise straight from the tour's progress.
void MainMenu::OnGameInitUpdatedEvent() {
    OnPanelChange(CurrentToggle());
    if (homeTourChangeAnimation) homeTourChangeAnimation->TourInit();
    const bool unlocked = ApplicationModel::IsStarEventUnlock();
    if (homePanel && homePanel->tourCard) homePanel->tourCard->SetActive(!unlocked);
    HomeStarCard* card = homePanel ? homePanel->star : nullptr;
    if (unlocked && card) {
        // The card's enabling runs the chain from the star flight; a card already shown runs it now.
        const bool wasShown = card->gameObject().activeInHierarchy();
        // Whether the card was shown has to be read before this line, because afterwards it cannot
        // be told apart. Running the check here only for a card already shown keeps the chain from
        // starting twice.
        card->gameObject().SetActive(true);
        if (wasShown) checkStarFly();
    } else {
        if (card) card->gameObject().SetActive(false);
        checkTourProgress();
    }
    CheckCueTips();
}

// First link of the chain. It hides what an interrupted chain may have left on screen, brings the
// card in line with the store, and then either flies the stars or goes straight to the level-up
// check.
void MainMenu::checkStarFly() {
    // Stays false unless something is shown on the way, so levelButton is silent when the chain
    // had nothing to present.
    needBtnScaleAudio = false;
    if (homeStarFlyAnimation) homeStarFlyAnimation->Hide();
    if (homeItemGetAnimation) homeItemGetAnimation->Hide();
    // The stars fly to a card on the home panel, so with that panel off the chain stops here and
    // levelButton is not reached.
    if (!homePanel || !homePanel->gameObject().activeSelf() || !homePanel->star) return;
    // When the levels differ the smaller star count wins: a card at 8 with the store at 3 restarts
    // from 3, while a card at 2 with the store at 5 stays at 2.
    HomeStarCard* card = homePanel->star;
    // A reward level already paid (the chain was cut off before its claim) is not paid again: the
    // card starts from what the store holds.
    if (card->CurrentLevel() != ApplicationModel::StarEventLevel)
        card->InitStar(std::min(card->CurrentStar(), ApplicationModel::CurrentStar),
                       ApplicationModel::StarEventLevel);
    // A full card has a reward waiting, so it skips the flight; the same goes for a card with
    // nothing to add.
    if (card->IsStarFull() || !card->NeedAddStar() || !homeStarFlyAnimation) {
        checkStarLevelUp();
        return;
    }
    needBtnScaleAudio = true;
    WeakRef<MainMenu> self(this);
    homeStarFlyAnimation->Show(*card, [self] {
        if (auto* m = self.Get()) m->checkStarLevelUp();
    });
}

// Pays one filled star level. After the claim, eventItemGetAction leads through checkStarAdd back
// to here, so stars enough for two levels give two rewards in turn before the chain moves on to
// the tour.
void MainMenu::checkStarLevelUp() {
    HomeStarCard* card = homePanel ? homePanel->star : nullptr;
    if (!card || !card->IsStarFull()) {
        checkTourProgress();
        return;
    }
    // Skin and reward data are taken before StarLevelUp below, so they belong to the level just
    // filled and not to the one after it.
    eventRewardSkin = card->GetStarRewardSkin();
    card->ReleaseRewardSkin();
    eventRewardData = card->GetStarRewardData();
    // OnItemGetBtnClick only closes the animation while this is false, so it is set before the
    // reward appears.
    hasEventReward = true;
    if (homeItemGetAnimation) homeItemGetAnimation->ShowStarReward(eventRewardSkin, nullptr);
    // The reward is granted as its presentation starts: the claim only shows it.
    card->StarLevelUp();
    needBtnScaleAudio = true;
    // Without the item animation there is nothing to tap, so the claim step runs at once and the
    // chain does not stall.
    if (!homeItemGetAnimation) eventItemGetAction();
}

// Chooses the claim animation by the reward's id. The reward itself was granted earlier, so this
// only plays the presentation and then lets the chain go on.
void MainMenu::OnItemGetBtnClick() {
    if (!homeItemGetAnimation) return;
    if (!hasEventReward) {
        homeItemGetAnimation->Hide();
        return;
    }
    HomeStarCard* card = homePanel ? homePanel->star : nullptr;
    WeakRef<MainMenu> self(this);
    auto claimed = [self](bool done) {
        // A callback with false is ignored; the chain moves on only when the animation reports
        // that it is done.
        if (auto* m = self.Get(); m && done) m->eventItemGetAction();
    };
    const int32_t id = eventRewardData.RewardId;
    // Ids 200 to 299 open the star box and 400 to 499 the tour box, so the 400 set by
    // HomeTourChangeAnimation::Init takes the second branch. Other ids show just the first reward
    // of the list.
    if (id >= 200 && id <= 299 && card) {
        homeItemGetAnimation->StarBoxAction(*card, eventRewardData.Rewards, claimed);
    } else if (id >= 400 && id <= 499) {
        homeItemGetAnimation->TourBoxAction(eventRewardData.Rewards, claimed);
    } else if (card && !eventRewardData.Rewards.empty()) {
        homeItemGetAnimation->ChangeItem(*card, eventRewardData.Rewards.front(), [self] {
            if (auto* m = self.Get()) m->eventItemGetAction();
        });
    } else {
        // Also reached by an id such as 200 when the card is missing; closing and going on keeps
        // the chain alive.
        homeItemGetAnimation->Hide();
        eventItemGetAction();
    }
}

// Closes the claim and resumes the chain by origin: stars go back to checkStarAdd, a tour plays
// its change and then ends the chain.
void MainMenu::eventItemGetAction() {
    // Copied first, because eventRewardData is cleared two lines below and the branches still need
    // the origin.
    const std::string origin = eventRewardData.Origin;
    eventRewardSkin = nullptr;
    eventRewardData = EventRewardData{};
    hasEventReward = false;
    if (origin == Data::DataBase::StarEventOrigin) {
        checkStarAdd();
    } else if (origin == Data::DataBase::TourOrigin) {
        WeakRef<MainMenu> self(this);
        auto next = [self] {
            if (auto* m = self.Get()) {
                m->needBtnScaleAudio = true;
                m->levelButton();
            }
        };
        if (homeTourChangeAnimation)
            homeTourChangeAnimation->ChangeTour(next);
        else
            next();
    }
}

// The next round after a star reward. Unlike checkStarFly it leaves needBtnScaleAudio as it is and
// adds the remaining stars without the flight.
void MainMenu::checkStarAdd() {
    if (homeStarFlyAnimation) homeStarFlyAnimation->Hide();
    if (homeItemGetAnimation) homeItemGetAnimation->Hide();
    if (!homePanel || !homePanel->gameObject().activeSelf() || !homePanel->star) return;
    HomeStarCard* card = homePanel->star;
    if (!card->NeedAddStar() || !homeStarFlyAnimation) {
        checkStarLevelUp();
        return;
    }
    WeakRef<MainMenu> self(this);
    homeStarFlyAnimation->ShowNoFly(*card, [self] {
        if (auto* m = self.Get()) m->checkStarLevelUp();
    });
}

// Second half of the chain, entered once the star card is not full or straight away while the star
// event is locked.
void MainMenu::checkTourProgress() {
    GameManager* game = GameManager::Instance();
    // Kept in the member because levelButton reads it at the end of the chain, possibly several
    // animations later.
    levelData = game ? game->LevelData() : nullptr;
    if (!levelData || !homeTourChangeAnimation) {
        levelButton();
        return;
    }
    WeakRef<MainMenu> self(this);
    homeTourChangeAnimation->ChangeProgress(*levelData, [self](bool finished) {
        MainMenu* m = self.Get();
        if (!m) return;
        if (!finished) {
            m->levelButton();
            return;
        }
        HomeTourChangeAnimation* tour = m->homeTourChangeAnimation;
        m->eventRewardSkin = nullptr;
        // A copy, not a reference: ChangeTour later overwrites the strip's own reward data with
        // the next tour's.
        m->eventRewardData = tour->GetTourRewardData();
        m->hasEventReward = true;
        if (m->homeItemGetAnimation)
            m->homeItemGetAnimation->ShowTourReward(tour->GetTourRewardId(), tour->BoxTrans(), nullptr);
        // Granted as soon as the presentation starts, before any tap. The later claim must not
        // grant it again.
        tour->TourRewardGet();
        m->needBtnScaleAudio = true;
        if (!m->homeItemGetAnimation) m->eventItemGetAction();
    });
}

// The chain's last link. It moves the level button on if there is a level, allows the event check
// and then plays the button's sound if something was shown on the way.
void MainMenu::levelButton() {
    ++chainEnds;
    if (homePanel && levelData) homePanel->ChangeLevelAnim(*levelData);
    startEventCheck();
    if (needBtnScaleAudio)
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIStartBtnScale();
    needBtnScaleAudio = false;
}

// Runs only at the end of the chain, so neither the event popup nor the rating request interrupts
// a reward.
void MainMenu::startEventCheck() {
    if (ApplicationModel::IsStarEventUnlock()) canCheckEventEnd = true;
    if (ApplicationModel::CanRateUs()) {
        MiscUtils::TryRateUS();
        // Recorded right after the request, whatever came of it.
        ApplicationModel::FinishRateUs();
        Log::Info("TryRateUS");
    }
}

// Swaps the visible panel and moves the backdrop. The open tab again, or a tab without a panel,
// leaves things as they are.
void MainMenu::OnPanelChange(int32_t index) {
    if (index == lastPanelIndex) return;
    if (!HasPanel(index)) return;
    showPanel(lastPanelIndex, false);
    // Set before the panel is shown, since showing home may enable the star card and start the
    // chain, which should already see the new index.
    lastPanelIndex = index;
    showPanel(index, true);
    if (bgImageTrans) {
        Transform& bg = bgImageTrans->transform();
        // A drift still running would pull the picture away from the place it is about to jump to.
        Tween::KillTarget(&bg);
        // Back home the picture drifts into place; to the other tabs it jumps.
        if (index == homeTab)
            Tween::LocalMoveX(bg, BgTargetX(index), bgSpeed).SetSpeedBased().SetEase(Ease::Linear);
        else
            bgImageTrans->SetAnchoredPosition({BgTargetX(index), bgImageTrans->anchoredPosition().y});
    }
    canCheckEventEnd = false;
    if (index == 0)
        if (EventManager* events = EventManager::Instance())
            events->LogShopPageShow(Data::DataBase::MainToShopOrigin);
}

// Goes through the toggle group when there is one, so that the selected tab moves along with the
// panel; the hook set in Init then calls OnPanelChange.
void MainMenu::ChangePannel(int32_t index) {
    if (!HasPanel(index)) return;
    if (toggleGroup)
        toggleGroup->SetCurrentToggle(index);
    else
        OnPanelChange(index);
}

namespace {

// Builds one top bar counter and returns its value label. With subText the value sits higher and
// smaller to make room for a second line. Build later finds the pill by name and the icon inside
// it as "Icon".
Text* counter(Scene& scene, Transform& bar, const char* name, float x, Color iconColor, const char* glyph,
              Text** subText) {
    Image* pill =
        UIKit::Panel(scene, name, bar, {x, 0.0f}, {280.0f, 96.0f}, Colors::Hex(0x0B1224, 0.85f), 48);
    pill->raycastTarget = false;
    Transform& p = pill->gameObject().transform();
    // The icon reaches from -155 to -45 while the pill's left edge is at -140, so it sticks out by
    // 15.
    RectTransform* icon = UIKit::Element(scene, "Icon", p, {-100.0f, 0.0f}, {110.0f, 110.0f});
    auto* img = icon->gameObject().AddComponent<Image>();
    img->sprite = Shapes::Circle(128);
    img->color = iconColor;
    img->raycastTarget = false;
    UIKit::Label(scene, "Glyph", icon->transform(), {0.0f, 0.0f}, {110.0f, 110.0f}, glyph, 60.0f);
    if (subText) {
        *subText = UIKit::Label(scene, "Time", p, {40.0f, -22.0f}, {200.0f, 46.0f}, "", 38.0f, UIKit::gold);
        return UIKit::Label(scene, "Value", p, {40.0f, 16.0f}, {200.0f, 60.0f}, "0", 48.0f);
    }
    return UIKit::Label(scene, "Value", p, {30.0f, 0.0f}, {200.0f, 80.0f}, "0", 54.0f);
}

/// One flat piece of a tab icon: a rectangle or, with `sprite`, a shape; `degrees` turns it.
Image* piece(Scene& scene, Transform& icon, glm::vec2 at, glm::vec2 size, Color color,
             std::shared_ptr<Sprite> sprite = nullptr, float degrees = 0.0f) {
    Image* img = UIKit::Picture(scene, "Piece", icon, at, size, color, std::move(sprite));
    img->transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
    return img;
}

/// The tab's icon, drawn from shapes in `color` inside a 120 x 100 box: a shopping cart, a house,
/// a cue at a ball, a flag.
void tabIcon(Scene& scene, Transform& icon, int32_t tab, Color color) {
    // The same colour as the tab bar's backdrop, so the house's door looks like an opening.
    const Color hollow = Colors::Hex(0x0B1224);
    switch (tab) {
        case 0:  // Cart: a grip and a slanted rod to a basket on two wheels.
            piece(scene, icon, {-46.0f, 38.0f}, {26.0f, 10.0f}, color, Shapes::RoundedRect(4));
            piece(scene, icon, {-34.0f, 8.0f}, {10.0f, 66.0f}, color, Shapes::RoundedRect(4), 15.0f);
            piece(scene, icon, {10.0f, 6.0f}, {80.0f, 46.0f}, color, Shapes::RoundedRect(10));
            piece(scene, icon, {4.0f, -27.0f}, {80.0f, 9.0f}, color, Shapes::RoundedRect(4));
            piece(scene, icon, {-18.0f, -42.0f}, {20.0f, 20.0f}, color, Shapes::Circle(64));
            piece(scene, icon, {28.0f, -42.0f}, {20.0f, 20.0f}, color, Shapes::Circle(64));
            break;
        case 1:  // House: a roof (a square on its corner) over the walls, a door.
            piece(scene, icon, {0.0f, 12.0f}, {70.0f, 70.0f}, color, nullptr, 45.0f);
            piece(scene, icon, {0.0f, -18.0f}, {76.0f, 56.0f}, color);
            // Drawn after the walls to lie on top of them. Both reach down to -46, so the door
            // stands on the ground line.
            piece(scene, icon, {0.0f, -28.0f}, {22.0f, 36.0f}, hollow);
            break;
        case 2:  // Cue: a tapered stick with a pale tip aimed at a ball.
            // Turned by -35 degrees, the 118 long stick ends near (40, -26), which is where the
            // tip below is placed. Moving or turning one means moving the other.
            piece(scene, icon, {-8.0f, 8.0f}, {118.0f, 14.0f}, color, Shapes::RoundedRect(6), -35.0f);
            piece(scene, icon, {-50.0f, 37.0f}, {44.0f, 20.0f}, color, Shapes::RoundedRect(8), -35.0f);
            piece(scene, icon, {40.0f, -26.0f}, {12.0f, 12.0f}, Colors::Hex(0x60A5FA), Shapes::Circle(64));
            piece(scene, icon, {56.0f, -48.0f}, {34.0f, 34.0f}, color, Shapes::Circle(64));
            break;
        default:  // Flag on a pole.
            piece(scene, icon, {-26.0f, 0.0f}, {10.0f, 96.0f}, color, Shapes::RoundedRect(4));
            piece(scene, icon, {6.0f, 26.0f}, {58.0f, 42.0f}, color, Shapes::RoundedRect(6));
            break;
    }
}

}  // namespace

// Creates the whole tree and wires the taps, but shows no progress until Init and OnEnter run.
// Later siblings are drawn over earlier ones, so the order of the blocks below is also their
// depth.
MainMenu* MainMenu::Build(Scene& scene, Transform& canvas) {
    RectTransform* root = UIKit::ScreenRoot(scene, "MainMenu", canvas, 0.0f);
    auto* menu = root->gameObject().AddComponent<MainMenu>();
    // Handed to the callbacks instead of the raw pointer, so one that fires after the menu is gone
    // does nothing.
    WeakRef<MainMenu> self(menu);
    Transform& r = root->transform();

    // A deep felt-green backdrop, wider than the screen so that it can shift with the tab; it
    // runs under the notch, while every control lies in the safe panel.
    GameObject* bg = scene.CreateObject("Bg", &r);
    RectTransform* bgRect = EnsureRect(*bg);
    // Stretched to the full height, and 1240 wide against the 1080 design width, which leaves 80
    // on either side for the shift.
    bgRect->Set({0.5f, 0.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {1240.0f, 0.0f});
    auto* bgImg = bg->AddComponent<Image>();
    bgImg->color = Colors::Hex(0x0E5A3A);
    menu->bgImageTrans = bgRect;
    Transform& safe = UIKit::SafePanel(scene, r)->transform();

    // Top bar: lives, coins (with the shop's plus), stars, and the settings button. Side insets
    // (rounded corners) shrink it to the safe width, so its end buttons stay clear of them.
    GameObject* bar = scene.CreateObject("TopBar", &safe);
    RectTransform* barRect = EnsureRect(*bar);
    barRect->Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -30.0f}, {1080.0f, 110.0f});
    bar->AddComponent<UIFit>()->designWidth = 1080.0f;
    menu->lifeText =
        counter(scene, bar->transform(), "Lives", -355.0f, UIKit::red, "\u2665", &menu->lifeTimeText);
    // Turns a finished counter into a button, so the counter has to be made first; an unknown name
    // is skipped.
    auto pillButton = [&](const char* name, std::function<void(MainMenu&)> action) {
        Transform* pillTrans = bar->transform().Find(name);
        if (!pillTrans) return;
        auto* pill = pillTrans->gameObject().GetComponent<Image>();
        // counter() switches this off, and without it the pill would take no taps.
        pill->raycastTarget = true;
        UIKit::FingerSized(*pill);
        auto* button = pillTrans->gameObject().AddComponent<Button>();
        button->targetGraphic = pill;
        button->onClick.AddListener([self, action] {
            if (auto* m = self.Get()) action(*m);
        });
    };
    pillButton("Lives", [](MainMenu& m) { m.OnLifeSuplymentBtnClick(); });
    menu->coinText = counter(scene, bar->transform(), "Coins", -45.0f, UIKit::gold, "$", nullptr);
    if (Transform* coins = bar->transform().Find("Coins")) {
        Image* plus = UIKit::Panel(scene, "Plus", *coins, {115.0f, 0.0f}, {64.0f, 64.0f}, UIKit::green, 32);
        // Lets a tap on the plus reach the pill underneath, which carries the button.
        plus->raycastTarget = false;
        UIKit::Label(scene, "Sign", plus->gameObject().transform(), {0.0f, 2.0f}, {64.0f, 64.0f}, "+", 50.0f);
    }
    pillButton("Coins", [](MainMenu& m) { m.OnHeadCoinBtnClick(); });
    menu->starText = counter(scene, bar->transform(), "Stars", 255.0f, UIKit::orange, "\u2605", nullptr);
    if (Transform* stars = bar->transform().Find("Stars")) {
        // The star pill is narrower: the settings button takes the corner.
        stars->gameObject().GetComponent<RectTransform>()->sizeDelta = {240.0f, 96.0f};
        // At 240 wide the pill's left edge moves in from -140 to -120, so the icon moves in with
        // it.
        stars->Find("Icon")->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({-85.0f, 0.0f});
    }
    Button* setting =
        UIKit::TextButton(scene, "SettingBtn", bar->transform(), {470.0f, 0.0f}, {110.0f, 110.0f}, "\u2699",
                          UIKit::panelEdge, UIKit::Calls(menu, &MainMenu::OnSettingBtnClick));
    if (Text* gear = UIKit::ButtonLabel(*setting)) gear->fontSize = 70.0f;

    // Between the bars: the panels. The home tab's block keeps its design height whole, scaling
    // down on short screens.
    GameObject* panels = scene.CreateObject("Panels", &safe);
    RectTransform* panelsRect = EnsureRect(*panels);
    panelsRect->Stretch();
    // The lower edge stops at the tab bar and the upper one below the top bar, so the panels take
    // whatever height lies between.
    panelsRect->SetOffsetMin({0.0f, tabBarHeight});
    panelsRect->SetOffsetMax({0.0f, -topBarDepth});
    GameObject* homeBlock = scene.CreateObject("HomeBlock", &panels->transform());
    EnsureRect(*homeBlock)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {1080.0f, 1560.0f});
    homeBlock->AddComponent<UIFit>()->designHeight = 1560.0f;
    menu->homePanel = HomePanel::Build(scene, homeBlock->transform());
    menu->shopPanel = ShopPanel::Build(scene, panels->transform(), 0.0f, 0.0f);
    menu->cuePanel = CuePanel::Build(scene, panels->transform());
    menu->tourPanel = TourPanel::Build(scene, panels->transform());

    // Tab bar. Its backdrop keeps the full width, running under rounded corners to the screen's
    // sides; the tabs shrink to the safe width about the bar's middle.
    GameObject* tabBg = scene.CreateObject("TabBarBg", &safe);
    EnsureRect(*tabBg)->Set({0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {1080.0f, tabBarHeight});
    tabBg->AddComponent<Image>()->color = Colors::Hex(0x0B1224);
    GameObject* tabBar = scene.CreateObject("TabBar", &safe);
    RectTransform* tabRect = EnsureRect(*tabBar);
    tabRect->Set({0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, tabBarHeight * 0.5f},
                 {1080.0f, tabBarHeight});
    tabBar->AddComponent<UIFit>()->designWidth = 1080.0f;
    auto* group = tabBar->AddComponent<BottomButtonToggleGroup>();
    // Created before the tabs so that it lies behind them. It starts at x = -135, the place of the
    // home tab: -405 + 270.
    group->chooseTrans =
        UIKit::Element(scene, "Choose", tabBar->transform(), {-135.0f, 0.0f}, {250.0f, 180.0f});
    auto* chooseImg = group->chooseTrans->gameObject().AddComponent<Image>();
    chooseImg->sprite = Shapes::RoundedRect(40);
    chooseImg->type = Image::Type::Sliced;
    chooseImg->color = UIKit::panelEdge;
    chooseImg->raycastTarget = false;
    menu->toggleGroup = group;
    // The position in this list is the tab index that HasPanel, showPanel and tabIcon switch on,
    // so reordering it means changing those too.
    static constexpr const char* names[] = {"SHOP", "HOME", "CUES", "TOURS"};
    for (int32_t i = 0; i < 4; ++i) {
        // Four columns of 270 fill the 1080 width, with centres at -405, -135, 135 and 405; tabs
        // 250 wide leave 20 between them.
        const float x = -405.0f + 270.0f * static_cast<float>(i);
        RectTransform* tab =
            UIKit::Element(scene, names[i], tabBar->transform(), {x, 0.0f}, {250.0f, 180.0f});
        auto* hit = tab->gameObject().AddComponent<Image>();
        // Invisible, yet it gives the whole tab area something to be tapped on, not just the icon
        // and the name.
        hit->color = Colors::clear;
        const bool open = menu->HasPanel(i);
        const Color faded(1.0f, 1.0f, 1.0f, 0.35f);
        RectTransform* icon = UIKit::Element(scene, "Icon", tab->transform(),
                                             {0.0f, BottomButtonToggle::restY}, {120.0f, 100.0f});
        tabIcon(scene, icon->transform(), i, open ? Colors::white : faded);
        Text* name = UIKit::Label(scene, "Name", tab->transform(), {0.0f, -50.0f}, {240.0f, 50.0f}, names[i],
                                  36.0f, faded);
        auto* button = tab->gameObject().AddComponent<Button>();
        button->targetGraphic = hit;
        button->interactable = open;
        auto* toggle = tab->gameObject().AddComponent<BottomButtonToggle>();
        toggle->jumpTrans = &icon->gameObject().transform();
        toggle->nameText = name;
        toggle->button = button;
        group->toggles.push_back(toggle);
    }
    // The new-cue badge rides on the cue tab.
    Transform& cueTab = group->toggles[2]->transform();
    RectTransform* tips = UIKit::Element(scene, "CueTips", cueTab, {70.0f, 60.0f}, {56.0f, 56.0f});
    auto* tipsImg = tips->gameObject().AddComponent<Image>();
    tipsImg->sprite = Shapes::Circle(64);
    tipsImg->color = UIKit::red;
    tipsImg->raycastTarget = false;
    UIKit::Label(scene, "Mark", tips->transform(), {0.0f, 0.0f}, {56.0f, 56.0f}, "!", 40.0f);
    // Hidden until CheckCueTips finds a marked cue, at the next entry or when the channel below is
    // raised.
    tips->gameObject().SetActive(false);
    menu->cueTipsTrans = &tips->transform();
    // A cue skin marked or unmarked elsewhere updates the badge.
    auto* cueMark = root->gameObject().AddComponent<VoidEventListener>();
    cueMark->_channel = &EventChannelAssets::Get<VoidEventChannelSO>(EventManager::cueMarkChangeAsset);
    cueMark->OnEventRaised.Add([self] {
        if (auto* m = self.Get()) m->CheckCueTips();
    });
    // The reward animations of the entry chain, over everything on the screen.
    menu->homeTourChangeAnimation = HomeTourChangeAnimation::Build(scene, menu->homePanel->transform(), r);
    // The animations come after the panels and bars so that they are drawn over them, with the
    // item animation on top of the star flight.
    menu->homeStarFlyAnimation = HomeStarFlyAnimation::Build(scene, r);
    HomeItemGetAnimation* items = HomeItemGetAnimation::Build(scene, r);
    menu->homeItemGetAnimation = items;
    items->tapBtn->onClick.AddListener(UIKit::Calls(menu, &MainMenu::OnItemGetBtnClick));
    items->btnTrans = menu->homePanel->playBtnTrans->gameObject().GetComponent<RectTransform>();
    // Gives the item animation the counter icons its rewards fly to, or null when a pill or its
    // icon is missing.
    auto icon = [&](const char* pill) -> RectTransform* {
        Transform* t = bar->transform().Find(pill);
        Transform* i = t ? t->Find("Icon") : nullptr;
        return i ? i->gameObject().GetComponent<RectTransform>() : nullptr;
    };
    items->lifeIconTrans = icon("Lives");
    items->coinIconTrans = icon("Coins");
    items->cueFlyTrans = cueTab.gameObject().GetComponent<RectTransform>();
    // Coins and lives gained or spent anywhere show in the top bar at once.
    for (const char* asset : {EventManager::coinChangeAsset, EventManager::lifeStatusChangeAsset}) {
        // A listener holds a single channel, so there is one component for coins and another for
        // lives.
        auto* listener = root->gameObject().AddComponent<VoidEventListener>();
        listener->_channel = &EventChannelAssets::Get<VoidEventChannelSO>(asset);
        listener->OnEventRaised.Add([self] {
            if (auto* m = self.Get()) m->RefreshTopBar();
        });
    }
    return menu;
}
