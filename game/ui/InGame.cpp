/*
 * Runs the in-level display: it places the bars and the column for the screen and the hand, and
 * turns channel events into texts, icon slides and fades. Init subscribes to the channels once and
 * OnDestroy takes the handlers off again; the cue and goal handlers carry no data and ask
 * GameManager for the current numbers. Entering the screen places the parts first and then resets
 * the level state through OnGameStartUpdated. PlaceBars and TableArea both go through LayoutFor,
 * so the table's room matches where the bars stand. In the goal display aimStep is the step to
 * reach and goalStep the one now shown.
 */
#include "game/ui/InGame.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioPlayer.h"
#include "game/balls/BillardIconSpriteSet.h"
#include "game/cue/DragHitPoint.h"
#include "game/cue/PowerSlider.h"
#include "game/events/BoolEventChannelSO.h"
#include "game/events/EventChannelAssets.h"
#include "game/events/GameChannels.h"
#include "game/events/Vector3EventChannelSO.h"
#include "game/events/VoidEventChannelSO.h"
#include "game/level/GameManager.h"
#include "game/ui/IngamePositionCalculator.h"
#include "game/ui/SafeAreaAdaptor.h"
#include "game/ui/UIManager.h"

namespace {

void clickSound() {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIButtonClick();
}

// The image is the tween's target, so KillTarget(image) stops the fade. The link ties the tween to
// the image's object, since the lambdas hold a bare pointer.
Tween fadeImage(Image* image, float to, float seconds) {
    return Tween::To<float>([image] { return image->color.a; },
                            [image](const float& a) { image->color.a = a; }, to, seconds)
        .SetTarget(image)
        .SetLink(image->gameObject());
}

Tween fadeGroup(CanvasGroup* group, float to, float seconds) {
    return Tween::To<float>([group] { return group->alpha; }, [group](const float& a) { group->alpha = a; },
                            to, seconds)
        .SetTarget(group)
        .SetLink(group->gameObject());
}

}  // namespace

void InGame::Init() {
    UIBase::Init();
    if (dragHit) dragHit->Init();
    // The pause picture greys on its own material so that no other button greys with it.
    if (pauseImage) pauseImage->OwnMaterial().SetFloat("_Grey", 1.0f);
    PlaceBars(float(Screen::width()), float(Screen::height()), SafeAreaAdaptor::Instance()->SafeArea());
    // The flag keeps a second Init from adding the handlers twice, which would run them twice for
    // one event.
    if (!listening) {
        EventChannelAssets::Get<BoolEventChannelSO>(GameChannels::inGameItemShow)
            .OnEventRaised.Add(Delegate<bool>(this, &InGame::OnItemShowChange));
        EventChannelAssets::Get<VoidEventChannelSO>(GameChannels::cueRestChange)
            .OnEventRaised.Add(Delegate<>(this, &InGame::OnCueRestChange));
        EventChannelAssets::Get<VoidEventChannelSO>(GameChannels::cueCompleteChange)
            .OnEventRaised.Add(Delegate<>(this, &InGame::OnCueCompleteChange));
        // The point channel has to be set before the first Init, as this branch isn't reached
        // again once listening is true.
        if (cuePointChangeSO)
            cuePointChangeSO->OnEventRaised.Add(Delegate<glm::vec3>(this, &InGame::OnPointChange));
        listening = true;
    }
}

// Removes what Init added, with equal delegates, so the channels keep no pointer to a destroyed
// display.
void InGame::OnDestroy() {
    if (!listening) return;
    EventChannelAssets::Get<BoolEventChannelSO>(GameChannels::inGameItemShow)
        .OnEventRaised.Remove(Delegate<bool>(this, &InGame::OnItemShowChange));
    EventChannelAssets::Get<VoidEventChannelSO>(GameChannels::cueRestChange)
        .OnEventRaised.Remove(Delegate<>(this, &InGame::OnCueRestChange));
    EventChannelAssets::Get<VoidEventChannelSO>(GameChannels::cueCompleteChange)
        .OnEventRaised.Remove(Delegate<>(this, &InGame::OnCueCompleteChange));
    if (cuePointChangeSO)
        cuePointChangeSO->OnEventRaised.Remove(Delegate<glm::vec3>(this, &InGame::OnPointChange));
    listening = false;
}

// Works in canvas units: a 540 pixel wide screen gives 2 units per pixel. A width that is zero,
// negative or NaN fails the test and leaves the default Layout.
InGame::Layout InGame::LayoutFor(float width, float height, const Rect& safe) {
    Layout l;
    if (!(width > 0.0f)) return l;
    const float toUnits = 1080.0f / width;
    const float safeHeight = safe.height * toUnits;
    // Insets at the sides leave less than the canvas width: the bars shrink to keep their margin.
    const float freeWidth = 1080.0f - barWidth;
    // At full size the bars leave 40 of the 1080 units free. A safe width of 1000 units gives
    // (1000 - 40) / 1040, about 0.92, which keeps those 40.
    l.barScale = std::clamp((safe.width * toUnits - freeWidth) / barWidth, 0.5f, 1.0f);
    // The calculator's figures are on a 540-wide reference; the canvas is 1080 wide. The bars
    // hang from the top edge and stand on the bottom edge of the safe panel by its margins.
    l.topBarBottom = safeHeight - 2.0f * IngamePositionCalculator::TopMargin(width, height) -
                     topBarHeight * 0.5f * l.barScale;
    // The margin runs to the strip's centre, so half its scaled height is added: a BottomMargin of
    // 60 with no banner room gives 120 + 80 = 200 at full scale.
    l.bottomStripTop = bannerRoom + 2.0f * IngamePositionCalculator::BottomMargin(width, height) +
                       bottomStripHeight * 0.5f * l.barScale;
    // The column stays centred, so it must clear the nearer of the two bars on both sides.
    const float clear = std::max(safeHeight - l.topBarBottom, l.bottomStripTop) + layoutGap;
    // A safe height of 1600 with 300 to clear gives (1600 - 600) / 1250 = 0.8.
    l.rightColumnScale = std::clamp((safeHeight - 2.0f * clear) / rightColumnHeight, 0.5f, 1.0f);
    // On a 1080 unit safe width a full-size column has its centre at 990 and spans 915 to 1065.
    // Left-handed the centre is at 90 and it spans 15 to 165.
    const float centre = leftHanded ? -rightShownX : safe.width * toUnits + rightShownX;
    l.rightColumnLeft = centre - rightColumnWidth * 0.5f * l.rightColumnScale;
    l.columnRight = centre + rightColumnWidth * 0.5f * l.rightColumnScale;
    return l;
}

// Turns the layout back to pixels and adds the safe rectangle's offset. On a 540 pixel wide screen
// without side insets, with a full-size right-hand column, the gap is 8 pixels and the table runs
// from 8 to 915 / 2 - 8 = 449.5. Edges that cross give a size of zero, not a negative one.
glm::vec4 InGame::TableArea(float width, float height, const Rect& safe) {
    if (!(width > 0.0f)) return {0.0f, 0.0f, width, height};
    const Layout l = LayoutFor(width, height, safe);
    const float toPixels = width / 1080.0f, gap = layoutGap * toPixels;
    const float left = leftHanded ? safe.x + l.columnRight * toPixels + gap : safe.x + gap;
    const float right = leftHanded ? safe.x + safe.width - gap : safe.x + l.rightColumnLeft * toPixels - gap;
    const float bottom = safe.y + l.bottomStripTop * toPixels + gap;
    const float top = safe.y + l.topBarBottom * toPixels - gap;
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

// Uses the same margins and scales as LayoutFor, so a change to one has to be made in the other,
// or TableArea no longer fits the bars.
void InGame::PlaceBars(float width, float height, const Rect& safe) {
    const Layout l = LayoutFor(width, height, safe);
    if (topRectRrans) {
        topRectRrans->SetAnchoredPosition({0.0f, -2.0f * IngamePositionCalculator::TopMargin(width, height)});
        topRectRrans->transform().SetLocalScale(glm::vec3(l.barScale));
    }
    if (bottomRectTrans) {
        bottomRectTrans->SetAnchoredPosition(
            {0.0f, bannerRoom + 2.0f * IngamePositionCalculator::BottomMargin(width, height)});
        bottomRectTrans->transform().SetLocalScale(glm::vec3(l.barScale));
    }
    if (rightGroup) {
        rightGroup->transform().SetLocalScale(glm::vec3(l.rightColumnScale));
        if (auto* rect = rightGroup->GetComponent<RectTransform>()) {
            const glm::vec2 anchor{leftHanded ? 0.0f : 1.0f, 0.5f};
            // The anchors move to the chosen edge before the position is set, because the anchored
            // x counts from them: -90 from the right edge, 90 from the left.
            rect->anchorMin = rect->anchorMax = anchor;
            rect->SetAnchoredPosition({isItemShowed ? ColumnShownX() : ColumnHiddenX(), 0.0f});
        }
    }
    const float side = leftHanded ? -1.0f : 1.0f;
    // Mirrors the constant and not the current x, so repeated calls don't swap the sides back.
    if (propBarRect) propBarRect->SetAnchoredPosition({side * propBarX, propBarRect->anchoredPosition().y});
    if (wheelRect) wheelRect->SetAnchoredPosition({side * wheelX, wheelRect->anchoredPosition().y});
    // The cue beside the power bar leans away from the table, as a cue at the ready does.
    if (powerSlider && powerSlider->iconImage)
        powerSlider->iconImage->transform().SetLocalEulerAngles({0.0f, 0.0f, side * 30.0f});
}

// The hand or the screen may have changed since Init, so the parts are placed again.
// OnGameStartUpdated has to follow, because PlaceBars leaves the column at its hidden x while
// isItemShowed is false.
void InGame::OnEnter() {
    PlaceBars(float(Screen::width()), float(Screen::height()), SafeAreaAdaptor::Instance()->SafeArea());
    OnGameStartUpdated();
    UIBase::OnEnter();
}

void InGame::OnPause() {
    if (GameManager* game = GameManager::Instance()) game->InGameStateChange(true);
    UIBase::OnPause();
}

void InGame::OnResume() {
    if (GameManager* game = GameManager::Instance()) game->InGameStateChange(false);
    UIBase::OnResume();
}

void InGame::OnGameStartUpdated() {
    // With -1 in aimStep the closing OnCueCompleteChange can't take its early return, so the text
    // is written even when zero goals are done.
    goalStep = -1;
    aimStep = -1;
    GameManager* game = GameManager::Instance();
    goalQueue = game ? game->GetGoalQueueNumberLst() : std::vector<int32_t>{};
    ::GoalType type = game ? game->GoalType() : ::GoalType::Normal;
    if (goalTrans) {
        for (int i = 0; i < goalTrans->childCount(); ++i) {
            bool shown = (i == 0 && type == ::GoalType::Normal) ||
                         (i == 1 && type == ::GoalType::Sequentially) ||
                         (i == 2 && type == ::GoalType::Target);
            goalTrans->GetChild(i)->gameObject().SetActive(shown);
        }
    }
    if (type == ::GoalType::Target || type == ::GoalType::Sequentially) initGoalTarget(type, 0);

    isItemShowed = true;
    for (CanvasGroup* g : {bottomGroup, rightGroup}) {
        if (!g) continue;
        // A fade left over from the last level would go on writing alpha after it is set to 1
        // here, so it is stopped first.
        Tween::KillTarget(g);
        g->interactable = true;
        g->alpha = 1.0f;
    }
    if (rightGroup)
        if (auto* rect = rightGroup->GetComponent<RectTransform>()) {
            Tween::KillTarget(&rect->transform());
            rect->SetAnchoredPosition({ColumnShownX(), 0.0f});
        }
    resetShotControls();
    setPauseGrey(1.0f, 0.0f);
    if (pauseBtn) pauseBtn->interactable = true;

    OnCueRestChange();
    OnCueCompleteChange();
}

void InGame::OnCueRestChange() {
    GameManager* game = GameManager::Instance();
    if (cueRestText) cueRestText->SetText(std::to_string(game ? game->CueRest() : 0));
}

void InGame::OnCueCompleteChange() {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    int32_t complete = game->GoalComplete();
    if (aimStep == complete) return;
    int32_t number = game->GoalNumber();
    if (completeText) completeText->SetText(std::to_string(complete) + "/" + std::to_string(number));
    // aimStep stops at the last goal: with 3 goals, complete 3 writes "3/3" while aimStep stays 2,
    // so the last ball stays on show.
    aimStep = std::min(complete, number - 1);
    if (game->GoalType() == ::GoalType::Sequentially)
        changeGoalStep();
    else
        goalStep = aimStep;
}

// Gives -1 outside the queue, so callers can ask for the ball after the last one without a check
// of their own.
int32_t InGame::queueAt(int32_t index) const {
    if (index < 0 || index >= int32_t(goalQueue.size())) return -1;
    return goalQueue[size_t(index)];
}

Transform* InGame::sequenceHolder() const {
    if (!goalTrans || goalTrans->childCount() < 2) return nullptr;
    Transform* panel = goalTrans->GetChild(1);
    return panel->childCount() > 0 ? panel->GetChild(0) : nullptr;
}

// Indexes follow child order, which the swap after a slide changes: child 0 waits behind and child
// 1 is the current ball. Fetch the slots again after a slide.
Image* InGame::SequenceSlot(int index) const {
    Transform* holder = sequenceHolder();
    if (!holder || index < 0 || index >= holder->childCount()) return nullptr;
    return holder->GetChild(index)->gameObject().GetComponent<Image>();
}

// A number without a sprite turns the slot transparent, so no plain block shows in its place. With
// a sprite the alpha goes back to 1, which also undoes an earlier fade.
void InGame::setIcon(Image* image, int32_t number) const {
    if (!image) return;
    std::shared_ptr<Sprite> sprite;
    if (!billardIconSpriteSet || !billardIconSpriteSet->TryGetValue(number, sprite)) sprite = nullptr;
    image->sprite = sprite;
    image->color = sprite ? Color(1.0f, 1.0f, 1.0f, 1.0f) : Color(0.0f, 0.0f, 0.0f, 0.0f);
}

// Target shows the first queue entry and ignores step. For the sequence, with queue 3, 7, 5 and
// step 1, child 0 waits with 5 and child 1 shows 7; at step 2 nothing follows, and child 0 is
// asked to show -1.
void InGame::initGoalTarget(::GoalType type, int32_t step) {
    if (type == ::GoalType::Target) {
        if (!goalTrans || goalTrans->childCount() < 3) return;
        Transform* panel = goalTrans->GetChild(2);
        if (panel->childCount() == 0) return;
        setIcon(panel->GetChild(0)->gameObject().GetComponent<Image>(), queueAt(0));
        return;
    }
    auto place = [this](int index, int32_t number, float x, float scale) {
        Image* slot = SequenceSlot(index);
        if (!slot) return;
        // The fade targets the image and the slide its transform. Both are stopped before the
        // values are set, or a running tween would overwrite them.
        Tween::KillTarget(slot);
        Tween::KillTarget(&slot->transform());
        setIcon(slot, number);
        slot->transform().SetLocalScale(glm::vec3(scale));
        slot->transform().SetLocalPosition({x, 0.0f, 0.0f});
    };
    place(0, queueAt(step + 1), followingX, followingScale);
    place(1, queueAt(step), 0.0f, 1.0f);
}

// Walks goalStep towards aimStep one slide at a time: landing sets the slots for the new step and
// calls this again until the two are equal. From 0 to 2 that takes two slides of 0.2 seconds.
// Without both slots the step jumps.
void InGame::changeGoalStep() {
    if (goalStep == aimStep) return;
    Image* front = SequenceSlot(1);
    Image* back = SequenceSlot(0);
    if (!front || !back) {
        goalStep = aimStep;
        return;
    }
    WeakRef<InGame> self(this);
    auto landed = [self] {
        InGame* me = self.Get();
        if (!me) return;
        // The slot that slid over becomes the front one (drawn last), then both are set afresh.
        if (Transform* holder = me->sequenceHolder()) holder->GetChild(0)->SetAsLastSibling();
        me->initGoalTarget(::GoalType::Sequentially, me->goalStep);
        me->changeGoalStep();
    };
    if (aimStep > goalStep) {
        // Counted up before the slide, since landed reads goalStep to fill the slots. The old
        // front ball fades in half the time, so it is gone before the next one arrives.
        goalStep += 1;
        if (back->sprite) fadeImage(back, 1.0f, 0.2f);
        Tween::LocalMoveX(back->transform(), 0.0f, 0.2f);
        Tween::Scale(back->transform(), 1.0f, 0.2f).OnComplete(landed);
        fadeImage(front, 0.0f, 0.1f);
    } else {
        // Going back from step 2 to 1, the front ball slides to the waiting place. After the swap
        // it is child 0 and gets queue entry 2, the ball it already showed.
        goalStep -= 1;
        if (back->sprite) fadeImage(back, 0.0f, 0.2f);
        Tween::LocalMoveX(front->transform(), followingX, 0.2f);
        Tween::Scale(front->transform(), followingScale, 0.2f).OnComplete(landed);
    }
}

void InGame::OnItemShowChange(bool show) {
    if (show)
        showItemAnimation();
    else
        hideItemAnimation();
}

void InGame::showItemAnimation() {
    if (isItemShowed) return;
    isItemShowed = true;
    RectTransform* rightRect = rightGroup ? rightGroup->GetComponent<RectTransform>() : nullptr;
    if (bottomGroup) {
        bottomGroup->interactable = true;
        Tween::KillTarget(bottomGroup);
        fadeGroup(bottomGroup, 1.0f, 0.5f);
    }
    if (rightGroup) {
        Tween::KillTarget(rightGroup);
        fadeGroup(rightGroup, 1.0f, 0.5f);
        rightGroup->interactable = true;
    }
    if (rightRect) {
        Tween::KillTarget(&rightRect->transform());
        // Hiding fades the column without moving it, so the slide has to be started from the
        // hidden x here.
        rightRect->SetAnchoredPosition({ColumnHiddenX(), 0.0f});
        Tween::LocalMoveX(rightRect->transform(), ColumnShownX(), 0.5f);
    }
    resetShotControls();
    setPauseGrey(1.0f, 0.2f);
    if (pauseBtn) pauseBtn->interactable = true;
}

// Input stops at once, while the picture waits 0.3 seconds and then fades for 0.3. A show event in
// that time kills the waiting fade, so the groups can't vanish after they were brought back.
void InGame::hideItemAnimation() {
    if (!isItemShowed) return;
    isItemShowed = false;
    if (bottomGroup) {
        bottomGroup->interactable = false;
        Tween::KillTarget(bottomGroup);
        fadeGroup(bottomGroup, 0.0f, 0.3f).SetDelay(0.3f);
    }
    if (rightGroup) {
        Tween::KillTarget(rightGroup);
        fadeGroup(rightGroup, 0.0f, 0.3f).SetDelay(0.3f);
        rightGroup->interactable = false;
    }
    setPauseGrey(0.0f, 0.2f);
    if (pauseBtn) pauseBtn->interactable = false;
}

// The dot comes last, since placeDot reads the point that ResetPoint has just changed.
void InGame::resetShotControls() {
    if (powerSlider) powerSlider->InitStatus();
    if (dragHit) dragHit->ResetPoint();
    placeDot();
}

void InGame::placeDot() {
    glm::vec2 point{0.0f};
    if (dragHit) point = dragHit->GetPoint();
    OnPointChange({point.x, point.y, 0.0f});
}

// The material is the tween's target, so a new value first stops the fade in progress; zero
// seconds then sets it at once. Callers pass 1 while the shot controls show and 0 while they are
// hidden.
void InGame::setPauseGrey(float grey, float seconds) {
    if (!pauseImage) return;
    Material* mat = &pauseImage->OwnMaterial();
    Tween::KillTarget(mat);
    if (seconds <= 0.0f) {
        mat->SetFloat("_Grey", grey);
        return;
    }
    Tween::To<float>([mat] { return mat->GetFloat("_Grey", 1.0f); },
                     [mat](const float& v) { mat->SetFloat("_Grey", v); }, grey, seconds)
        .SetTarget(mat)
        .SetLink(pauseImage->gameObject());
}

// With the range of 34 a point of (0.5, -1) puts the dot at (17, -34); z is ignored.
void InGame::OnPointChange(glm::vec3 point) {
    if (dragHitBtnPointTrans)
        dragHitBtnPointTrans->SetAnchoredPosition(
            {point.x * dragHitBtnPointRange, point.y * dragHitBtnPointRange});
}

GameObject* InGame::editorPanel() const {
    if (pointPanel) return pointPanel;
    if (dragHit && dragHit->transform().parent() && dragHit->transform().parent()->parent())
        return &dragHit->transform().parent()->parent()->gameObject();
    return nullptr;
}

void InGame::OnPointSetClick() {
    GameManager* game = GameManager::Instance();
    if (!game || !game->IsPlayerTime()) return;
    if (GameObject* panel = editorPanel()) panel->SetActive(true);
    clickSound();
}

// Unlike opening, closing isn't tied to the player's turn, so an open editor can still be put away
// after the turn has passed.
void InGame::OnPointCloseClick() {
    if (GameObject* panel = editorPanel()) panel->SetActive(false);
    placeDot();
    clickSound();
}

void InGame::OnInGamePauseBtnClick() {
    GameManager* game = GameManager::Instance();
    if (!game || !game->IsPlayerTime()) return;
    if (UIManager* ui = UIManager::Instance()) ui->PushUI(UIType::InGamePause);
    clickSound();
}
