/*
 * Runs the revive offer as a two-stage dialog driven by `step`. OnEnter puts the offer back and
 * hides the rows for losses that do not apply. The first close press slides the offer away and
 * fades in the warning; the next one gives the attempt up. A finished video or enough coins calls
 * GameManager::GameRevive, after which the revive count or the coins are reduced and the popup is
 * popped.
 */
#include "game/ui/popups/GameRevivePopUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/ZELQADCustom.h"
#include "game/audio/AudioPlayer.h"
#include "game/events/EventManager.h"
#include "game/level/GameManager.h"
#include "game/level/LevelData.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/DataBase.h"
#include "game/progress/LifeCalculater.h"
#include "game/ui/GreyButton.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIManager.h"
#include "game/ui/popups/UIAnimation.h"

namespace {

// Level id for the analytics events, 0 when there is no manager or no loaded level.
int32_t levelId() {
    GameManager* g = GameManager::Instance();
    return g && g->LevelData() ? g->LevelData()->id : 0;
}

}  // namespace

void GameRevivePopUp::OnEnter() {
    step = 0;
    GameManager* game = GameManager::Instance();
    const int32_t g = game ? game->GetGoalStep() : 0;
    if (starText) starText->SetText("-" + std::to_string(g));
    const bool unlimited = LifeCalculater::HasReward();
    if (lifeRowTrans) lifeRowTrans->gameObject().SetActive(!unlimited);
    // The "and the life" line is a child of this row, so it disappears with the row when no stars
    // are at stake, whatever its own active flag says.
    if (starRowTrans) starRowTrans->gameObject().SetActive(g > 0);
    if (andLifeTrans) andLifeTrans->gameObject().SetActive(!unlimited);
    // showWarning leaves the offer at the anchor. Without this reset a reopened popup would come
    // up with its video and coin buttons out of place.
    if (offerTrans) offerTrans->SetLocalPosition(glm::vec3(0.0f));
    // With unlimited lives and no stars to lose the warning would be empty, so the first close
    // press already gives up. With g = 2 the step stays 0 even under unlimited lives, because the
    // star row still has something to tell.
    if (unlimited && g <= 0) step = 1;
    if (warningGroup) {
        warningGroup->alpha = 0.0f;
        // Goes off together with the alpha, so GIVE UP cannot react until showWarning has
        // finished.
        warningGroup->interactable = false;
    }
    if (videoBtn) {
        const int32_t uses = ApplicationModel::GetCurrentReviveCount();
        // The count is tested first, so the ad is not queried once the free revives are used up.
        // OnVideoBtnClick relies on the resulting button state instead of repeating this test.
        const bool ready = uses > 0 && ZELQADCustom::IsRewardReady(videoOrigin);
        // The grey look tells the player the offer cannot be taken now (no ad, no uses left).
        videoBtn->interactable = ready;
        if (GreyButton* grey = videoBtn->gameObject().GetComponent<GreyButton>())
            grey->SetInteractable(ready);
        if (Text* label = UIKit::ButtonLabel(*videoBtn))
            label->SetText("FREE (" + std::to_string(uses) + ")");
    }
    if (_canvasGroup) UIAnimation::PopUpScaleShow(*_canvasGroup, bgTrans);
    UIBase::OnEnter();
    if (EventManager* events = EventManager::Instance()) events->LogRevivePopShow(levelId());
}

void GameRevivePopUp::OnExit() {
    // The routine moves the offer frame by frame, so it has to end before the popup starts to
    // hide.
    StopRoutine(warningHandle);
    if (!_canvasGroup || !gameObject().activeSelf()) {
        UIBase::OnExit();
        return;
    }
    // The scale-out finishes later, when the popup may be gone, hence the weak reference. The call
    // names UIBase::OnExit explicitly because a virtual call would land here again and start
    // another hide.
    WeakRef<GameRevivePopUp> self(this);
    UIAnimation::PopUpScaleHide(*_canvasGroup, bgTrans, [self] {
        if (auto* p = self.Get()) p->UIBase::OnExit();
    });
}

// Serves both the close button and GIVE UP. `step` is raised before the routine starts, so the
// next press that gets through takes the lower branch and ends the attempt.
void GameRevivePopUp::OnBackBtnClick() {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIButtonClick();
    if (step == 0) {
        step = 1;
        StopRoutine(warningHandle);
        warningHandle = StartRoutine(showWarning());
        return;
    }
    // The pop comes first because GameFailed leads to the fail popup; popping afterwards could
    // take that one off instead.
    if (UIManager* ui = UIManager::Instance()) ui->PopUI();
    if (GameManager* game = GameManager::Instance()) game->GameFailed();
}

// Slides the offer to the anchor while the warning fades in. The whole popup is not interactable
// meanwhile, so a quick second press on close cannot give up before the warning has been seen.
Routine GameRevivePopUp::showWarning() {
    if (_canvasGroup) _canvasGroup->interactable = false;
    if (offerTrans && anchorTrans) {
        Transform* offer = offerTrans;
        const glm::vec3 from = offer->position();
        const glm::vec3 to = anchorTrans->position();
        CanvasGroup* group = warningGroup;
        // The slide takes the first 0.4 s and the fade runs from 0.3 s to 0.6 s, so they overlap
        // by 0.1 s. Unscaled time keeps both running if the game's time scale is zero.
        for (float t = 0.0f; t < 0.6f; t += Time::unscaledDeltaTime()) {
            // The offer backs off a little before it leaves (ease in-back).
            const float k = std::min(t / 0.4f, 1.0f);
            // Halfway, at k = 0.5, this gives 0.25 * (1.35079 - 1.70158), about -0.09: the offer
            // is 9% of the distance behind its start. It passes the start again near k = 0.63 and
            // reaches exactly 1 at k = 1.
            const float e = k * k * (2.70158f * k - 1.70158f);
            offer->SetPosition(from + (to - from) * e);
            if (group) group->alpha = std::clamp((t - 0.3f) / 0.3f, 0.0f, 1.0f);
            co_await NextFrame();
        }
        // The loop ends on the first frame at or past 0.6 s, so the last alpha it set may be below
        // 1. The end state is therefore written out in full.
        offer->SetPosition(to);
        if (group) {
            group->alpha = 1.0f;
            group->interactable = true;
        }
    }
    if (_canvasGroup) _canvasGroup->interactable = true;
}

void GameRevivePopUp::OnVideoBtnClick() {
    if (!videoBtn || !videoBtn->IsInteractable()) return;
    // The second argument is the number of this free revive: with a full count of 3 and 2 left it
    // is 3 - 2 + 1 = 2. It is logged before the count is reduced, and also for videos that are
    // then broken off.
    if (EventManager* events = EventManager::Instance())
        events->LogReviveVideoButtonClick(
            levelId(), Data::DataBase::ADReviveFullCount - ApplicationModel::ReviveCount + 1);
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIButtonClick();
    // Captures nothing and reaches the singletons afresh, so it does not depend on this popup
    // still existing when the video ends. A broken-off video changes nothing: the offer stays and
    // no free revive is used up.
    ZELQADCustom::ShowReward(videoOrigin, [](bool done) {
        if (!done) return;
        if (GameManager* game = GameManager::Instance()) game->GameRevive();
        ApplicationModel::ReduceReviveCount();
        if (UIManager* ui = UIManager::Instance()) ui->PopUI();
    });
}

void GameRevivePopUp::OnCoinBtnClick() {
    // Kept in a variable because the coins are reduced below, while the click event at the end
    // must still report whether this press paid for a revive.
    const bool paid = ApplicationModel::CanReduceCoin(reviveCoins);
    if (paid) {
        if (GameManager* game = GameManager::Instance()) game->GameRevive();
        ApplicationModel::ReduceCoin(reviveCoins);
        if (UIManager* ui = UIManager::Instance()) ui->PopUI();
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUICoinCost();
        if (EventManager* events = EventManager::Instance())
            events->LogConsumeCoin(reviveCoins, "game_revive", "");
    } else if (UIManager* ui = UIManager::Instance(); ui && ui->IsRegistered(UIType::ShopPopUp)) {
        // The revive popup is not popped, so the offer is still there after a visit to the shop.
        ui->ShowShop("revive");
    }
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIButtonClick();
    if (EventManager* events = EventManager::Instance()) events->LogReviveButtonClick(levelId(), paid);
}

GameRevivePopUp* GameRevivePopUp::Build(Scene& scene, Transform& canvas) {
    RectTransform* root = UIKit::ScreenRoot(scene, "GameRevivePopUp", canvas, 0.7f);
    auto* popup = root->gameObject().AddComponent<GameRevivePopUp>();
    Image* bg =
        UIKit::PopupCard(scene, root->transform(), {0.0f, 40.0f}, {900.0f, 1000.0f}, "OUT OF CUES!", 76.0f);
    Transform& b = bg->gameObject().transform();
    popup->bgTrans = &b;
    RectTransform* inner = UIKit::Element(scene, "Inner", b, {0.0f, -40.0f}, {900.0f, 700.0f});
    popup->innerTrans = &inner->transform();
    // The end point of the slide. It lies 1440 units below the card's centre, and the offer is 700
    // high, so its top edge comes to rest at -1090, well under the card's bottom edge at -500.
    popup->anchorTrans =
        &UIKit::Element(scene, "Anchor", inner->transform(), {0.0f, -1400.0f}, {10.0f, 10.0f})->transform();

    RectTransform* warning =
        UIKit::Element(scene, "Warning", inner->transform(), {0.0f, 0.0f}, {900.0f, 700.0f});
    popup->warningGroup = warning->gameObject().AddComponent<CanvasGroup>();
    popup->lifeRowTrans = &UIKit::Label(scene, "LifeRow", warning->transform(), {0.0f, 160.0f},
                                        {800.0f, 90.0f}, "You will lose a life!", 52.0f, UIKit::red)
                               ->gameObject()
                               .transform();
    RectTransform* starRow =
        UIKit::Element(scene, "StarRow", warning->transform(), {0.0f, 30.0f}, {800.0f, 90.0f});
    popup->starRowTrans = &starRow->transform();
    UIKit::Label(scene, "Lose", starRow->transform(), {-200.0f, 0.0f}, {300.0f, 90.0f}, "Stars", 50.0f);
    popup->starText = UIKit::Label(scene, "StarText", starRow->transform(), {60.0f, 0.0f}, {200.0f, 90.0f},
                                   "-0", 56.0f, UIKit::gold);
    UIKit::Label(scene, "Star", starRow->transform(), {200.0f, 0.0f}, {90.0f, 90.0f}, "\u2605", 70.0f,
                 UIKit::gold);
    popup->andLifeTrans = &UIKit::Label(scene, "AndLife", starRow->transform(), {0.0f, -70.0f},
                                        {800.0f, 60.0f}, "and the life of this try", 36.0f)
                               ->gameObject()
                               .transform();
    UIKit::TextButton(scene, "GiveUpBtn", warning->transform(), {0.0f, -200.0f}, {520.0f, 150.0f}, "GIVE UP",
                      UIKit::red, UIKit::Calls(popup, &GameRevivePopUp::OnBackBtnClick));

    RectTransform* offer = UIKit::Element(scene, "Offer", inner->transform(), {0.0f, 0.0f}, {900.0f, 700.0f});
    popup->offerTrans = &offer->transform();
    UIKit::Label(scene, "Text", offer->transform(), {0.0f, 230.0f}, {800.0f, 90.0f}, "Get 3 more cues", 56.0f,
                 UIKit::gold);
    popup->videoBtn =
        UIKit::TextButton(scene, "VideoBtn", offer->transform(), {0.0f, 40.0f}, {600.0f, 170.0f}, "FREE",
                          UIKit::blue, UIKit::Calls(popup, &GameRevivePopUp::OnVideoBtnClick));
    // The grey look needs both the button's own image and its face. Without a "Face" child no
    // GreyButton is added, and OnEnter then only switches the button's interactable flag.
    if (Transform* face = popup->videoBtn->gameObject().transform().Find("Face")) {
        auto* grey = popup->videoBtn->gameObject().AddComponent<GreyButton>();
        grey->greyImages = {popup->videoBtn->gameObject().GetComponent<Image>(),
                            face->gameObject().GetComponent<Image>()};
        if (Text* label = UIKit::ButtonLabel(*popup->videoBtn)) grey->greyTexts = {label};
        grey->greyColor = UIKit::greyLabel;
    }
    UIKit::TextButton(scene, "CoinBtn", offer->transform(), {0.0f, -170.0f}, {600.0f, 170.0f},
                      std::to_string(reviveCoins) + " COINS", UIKit::green,
                      UIKit::Calls(popup, &GameRevivePopUp::OnCoinBtnClick));
    UIKit::CloseButton(scene, b, {410.0f, 470.0f}, UIKit::Calls(popup, &GameRevivePopUp::OnBackBtnClick));
    return popup;
}
