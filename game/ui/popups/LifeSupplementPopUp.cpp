/*
 * Drives the popup that gives lives for a rewarded video or for coins. OnEnter fills the labels
 * and buttons from the stored state and then subscribes to LifeManager's countdown, whose calls to
 * OnTimerChange keep the count and the time current until OnExit unsubscribes. cLife, cTime and
 * isReward hold what is on show, so that a tick redraws just what has changed. Both ways of
 * getting lives add them first, send a heart to the counter through heartGet and then close the
 * popup; a coin tap without enough coins leads to the shop if there is one.
 */
#include "game/ui/popups/LifeSupplementPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "game/ads/ZELQADCustom.h"
#include "game/audio/AudioPlayer.h"
#include "game/events/EventManager.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/DataBase.h"
#include "game/progress/LifeCalculater.h"
#include "game/progress/LifeManager.h"
#include "game/progress/TimeConvert.h"
#include "game/ui/GreyButton.h"
#include "game/ui/UIItemManager.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIManager.h"
#include "game/ui/VideoButton.h"
#include "game/ui/popups/UIAnimation.h"

using Data::DataBase;

namespace {

void click() {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIButtonClick();
}

// The show, video and coin events all carry this, so that they can be told apart by where the
// popup was opened.
std::string origin() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->LifeSupplyOrigin() : std::string();
}

}  // namespace

// Looked up on the button at each call. Callers must expect null, since the button may be unset or
// lack the component.
VideoButton* LifeSupplementPopUp::video() const {
    return videoBtn ? videoBtn->gameObject().GetComponent<VideoButton>() : nullptr;
}

std::string LifeSupplementPopUp::timeText(bool reward, int32_t seconds) const {
    if (LifeManager* manager = LifeManager::Instance()) return manager->ConvertTime(reward, seconds);
    // LifePerSpend + 3 is a marker, not a time: OnEnter passes it for full lives. While unlimited
    // lives run it has no such meaning, and the seconds are written as a time.
    return !reward && seconds == DataBase::LifePerSpend + 3 ? "FULL" : TimeConvert::ToString(seconds);
}

void LifeSupplementPopUp::showTime(bool reward, int32_t seconds) {
    const std::string text = timeText(reward, seconds);
    if (freshTimeText) freshTimeText->SetText(text);
    // The test is on the word itself, so the manager's text for full lives has to be exactly
    // "FULL" for the caption to disappear.
    if (nextLifeGo) nextLifeGo->SetActive(reward || text != "FULL");
    if (Text* caption = nextLifeGo ? nextLifeGo->GetComponent<Text>() : nullptr)
        caption->SetText(reward ? "Unlimited lives" : "Next life in");
    // Called with each change of time, so the refill button follows when lives fill up while the
    // popup is open.
    refreshCoinBtn();
}

void LifeSupplementPopUp::refreshCoinBtn() {
    GreyButton* grey = coinBtn ? coinBtn->gameObject().GetComponent<GreyButton>() : nullptr;
    // The button should be usable exactly when lives are not full, so equal values mean it is out
    // of step. Full lives with a usable button compare as true == true, and the button is greyed;
    // when the two already differ nothing is set.
    if (grey && grey->Interactable() == LifeCalculater::IsFull())
        grey->SetInteractable(!LifeCalculater::IsFull());
}

void LifeSupplementPopUp::OnEnter() {
    if (!isInit) Init();
    // Comes before the reads below, so that the lives needed, the count and the time left are all
    // taken after it.
    LifeCalculater::InitLife();
    needLife = LifeCalculater::GetLifeNeed();
    // The price is kept in the popup, so OnCoinBtnClick charges the amount shown here.
    needCoin = DataBase::RefillCoin;
    if (coinText) coinText->SetText(std::to_string(needCoin));
    // isReward, cLife and cTime are set to match what is drawn here, because OnTimerChange
    // compares each tick against them.
    isReward = false;
    cLife = ApplicationModel::CurrentLife;
    if (lifeText) lifeText->SetText(std::to_string(cLife));
    // Full lives read "FULL": the countdown's marker for them, not a time of 0.
    cTime = LifeCalculater::IsFull() ? DataBase::LifePerSpend + 3 : LifeCalculater::GetSaveLifeRemaining();
    showTime(false, cTime);
    if (VideoButton* v = video()) {
        // The count goes in before IsTimesReady is asked. The button needs both a video life left
        // and an ad ready to show.
        v->FreshBtnTimes(ApplicationModel::GetCurrentADLifeCount());
        v->SetInteratable(v->IsTimesReady() && v->IsAdReady());
    }
    if (_canvasGroup) UIAnimation::PopUpScaleShow(*_canvasGroup, bgTrans);
    UIBase::OnEnter();
    // After the fill: the countdown tells its state at once, and while unlimited lives run that
    // puts the infinity sign over the stored count.
    if (LifeManager* manager = LifeManager::Instance(); manager && !listening) {
        manager->PlusTimer(LifeManager::Action(this, &LifeSupplementPopUp::OnTimerChange));
        // The flag pairs one PlusTimer with one MinusTimer, so entering twice does not subscribe
        // twice.
        listening = true;
    }
    if (EventManager* events = EventManager::Instance()) events->LogLifePopShow(origin());
}

void LifeSupplementPopUp::OnExit() {
    // Unsubscribed before the hide animation starts: the action is bound to this object and must
    // not be called after it is gone.
    if (listening) {
        if (LifeManager* manager = LifeManager::Instance())
            manager->MinusTimer(LifeManager::Action(this, &LifeSupplementPopUp::OnTimerChange));
        listening = false;
    }
    if (!_canvasGroup) {
        UIBase::OnExit();
        return;
    }
    // The base exit runs when the animation ends, and by then the popup may have been destroyed.
    WeakRef<LifeSupplementPopUp> self(this);
    UIAnimation::PopUpScaleHide(*_canvasGroup, bgTrans, [self] {
        if (auto* p = self.Get()) p->UIBase::OnExit();
    });
}

void LifeSupplementPopUp::OnTimerChange(bool reward, int32_t life, int32_t leftTime) {
    if (!reward) {
        // The isReward test covers the end of unlimited lives. With cLife at 3 the infinity sign
        // replaces the number when they start; if they end with life still 3, the count shows no
        // change, yet the number has to come back.
        if (life != cLife || isReward) {
            cLife = life;
            if (lifeText) lifeText->SetText(std::to_string(life));
        }
    } else if (!isReward && lifeText) {
        lifeText->SetText(infinityMarkup);
    }
    // isReward keeps the previous state up to this point, and the tests above rely on that. A tick
    // with the same state and the same time draws nothing.
    if (reward != isReward || leftTime != cTime) {
        isReward = reward;
        cTime = leftTime;
        showTime(reward, leftTime);
    }
}

void LifeSupplementPopUp::OnBackBtnClick() {
    click();
    if (UIManager* ui = UIManager::Instance()) ui->PopUI();
}

void LifeSupplementPopUp::heartGet(int32_t count) {
    // The heart lands on the life counter and tells it; without the overlay the counters are told
    // at once.
    RectTransform* from = lifeText ? lifeText->gameObject().GetComponent<RectTransform>() : nullptr;
    // The start point is read from the label, so both callers run this before PopUI, while the
    // label is still in place.
    if (UIItemManager* items = UIItemManager::Instance(); items && from)
        items->ShowHeartGet(count, from->canvasPosition());
    else if (EventManager* events = EventManager::Instance())
        events->OnLifeStatusChange();
}

void LifeSupplementPopUp::OnVideoBtnClick() {
    if (LifeCalculater::IsFull()) return;
    VideoButton* v = video();
    if (!v || !v->Interatable()) return;
    // Which video life of the day this is, counted before a broker that answers at once spends it.
    const int32_t ordinal = DataBase::ADLifeFullCount - ApplicationModel::AdLifeCount + 1;
    WeakRef<LifeSupplementPopUp> self(this);
    ZELQADCustom::ShowReward(v->ADPosition(), [self](bool done) {
        if (!done) return;
        // The life is granted before the popup is looked up, so a finished video counts even if
        // the popup is gone; just the heart needs it.
        LifeCalculater::AddLife(1);
        ApplicationModel::ReduceADLifeCount();
        if (auto* p = self.Get()) p->heartGet(1);
        if (UIManager* ui = UIManager::Instance()) ui->PopUI();
    });
    click();
    // If a day allows 5 video lives and 3 are left, ordinal is 5 - 3 + 1 = 3, the third.
    if (EventManager* events = EventManager::Instance()) events->LogLifeVideoButtonClick(origin(), ordinal);
}

void LifeSupplementPopUp::OnCoinBtnClick() {
    // With full lives there is nothing to buy, so no coins are taken.
    if (LifeCalculater::IsFull()) return;
    const bool paid = ApplicationModel::CanReduceCoin(needCoin);
    if (paid) {
        LifeCalculater::AddLife(needLife);
        ApplicationModel::ReduceCoin(needCoin);
        heartGet(needLife);
        if (UIManager* ui = UIManager::Instance()) ui->PopUI();
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUICoinCost();
        if (EventManager* events = EventManager::Instance())
            events->LogConsumeCoin(needCoin, "game_life", "");
    } else if (UIManager* ui = UIManager::Instance(); ui && ui->IsRegistered(UIType::ShopPopUp)) {
        ui->ShowShop(DataBase::LifeSupplyToShopOrigin);
    }
    click();
    // Logged for both outcomes; paid tells a purchase from a tap that lacked the coins.
    if (EventManager* events = EventManager::Instance()) events->LogLifeButtonClick(origin(), paid);
}

LifeSupplementPopUp* LifeSupplementPopUp::Build(Scene& scene, Transform& canvas) {
    RectTransform* root = UIKit::ScreenRoot(scene, "LifeSupplementPopUp", canvas, 0.7f);
    auto* popup = root->gameObject().AddComponent<LifeSupplementPopUp>();
    Image* bg = UIKit::PopupCard(scene, root->transform(), {0.0f, 40.0f}, {900.0f, 1000.0f}, "LIVES", 76.0f);
    Transform& b = bg->gameObject().transform();
    popup->bgTrans = &b;

    // A big heart with the count on it.
    UIKit::Label(scene, "Heart", b, {0.0f, 170.0f}, {320.0f, 360.0f}, "\u2665", 300.0f, UIKit::red);
    popup->lifeText = UIKit::Label(scene, "LifeText", b, {0.0f, 180.0f}, {260.0f, 160.0f}, "5", 110.0f);
    // The object is kept, not its Text, because showTime switches it on and off and finds the
    // caption on it.
    popup->nextLifeGo =
        &UIKit::Label(scene, "NextLife", b, {0.0f, -10.0f}, {800.0f, 60.0f}, "Next life in", 42.0f)
             ->gameObject();
    popup->freshTimeText =
        UIKit::Label(scene, "FreshTime", b, {0.0f, -70.0f}, {800.0f, 70.0f}, "FULL", 56.0f, UIKit::gold);

    popup->videoBtn =
        UIKit::TextButton(scene, "VideoBtn", b, {0.0f, -210.0f}, {620.0f, 150.0f}, "FREE LIFE", UIKit::blue,
                          UIKit::Calls(popup, &LifeSupplementPopUp::OnVideoBtnClick));
    // Relies on TextButton making a child named Face, which carries the times counter below.
    Transform& face = *popup->videoBtn->gameObject().transform().Find("Face");
    if (Text* label = UIKit::ButtonLabel(*popup->videoBtn)) {
        // Moved left to leave room for the times counter at x 230.
        label->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({-50.0f, 0.0f});
        auto* grey = popup->videoBtn->gameObject().AddComponent<GreyButton>();
        grey->greyImages = {popup->videoBtn->gameObject().GetComponent<Image>(),
                            face.gameObject().GetComponent<Image>()};
        grey->greyTexts = {label};
        grey->greyColor = UIKit::greyLabel;
    }
    Image* times =
        UIKit::Panel(scene, "Times", face, {230.0f, 0.0f}, {110.0f, 90.0f}, Colors::Hex(0x0B1224, 0.5f), 45);
    times->raycastTarget = false;
    auto* videoButton = popup->videoBtn->gameObject().AddComponent<VideoButton>();
    videoButton->ad_position = "game_life";
    videoButton->timesText = UIKit::Label(scene, "TimesText", times->gameObject().transform(), {0.0f, 0.0f},
                                          {110.0f, 90.0f}, "0", 50.0f);
    // The times label is made after the grey list was filled, so it is added here; otherwise it
    // would stay out of the button's greying.
    if (auto* grey = popup->videoBtn->gameObject().GetComponent<GreyButton>())
        grey->greyTexts.push_back(videoButton->timesText);

    Button* coinBtn =
        UIKit::TextButton(scene, "CoinBtn", b, {0.0f, -390.0f}, {620.0f, 150.0f}, "REFILL", UIKit::green,
                          UIKit::Calls(popup, &LifeSupplementPopUp::OnCoinBtnClick));
    Transform& coinFace = *coinBtn->gameObject().transform().Find("Face");
    // Shifted left so that the coin at x 110 and the price at x 215 fit beside it.
    if (Text* label = UIKit::ButtonLabel(*coinBtn))
        label->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({-110.0f, 0.0f});
    RectTransform* coin = UIKit::Element(scene, "Coin", coinFace, {110.0f, 0.0f}, {76.0f, 76.0f});
    auto* coinImg = coin->gameObject().AddComponent<Image>();
    coinImg->sprite = Shapes::Circle(128);
    coinImg->color = UIKit::gold;
    coinImg->raycastTarget = false;
    UIKit::Label(scene, "Sign", coin->transform(), {0.0f, 0.0f}, {76.0f, 76.0f}, "$", 48.0f,
                 Colors::Hex(0x7C4A03));
    // This text lasts until OnEnter writes the current price.
    popup->coinText =
        UIKit::Label(scene, "CoinText", coinFace, {215.0f, 0.0f}, {140.0f, 90.0f}, "150", 56.0f);
    popup->coinBtn = coinBtn;
    // refreshCoinBtn looks for this component and does nothing without it, so the refill button
    // would not grey at full lives.
    auto* coinGrey = coinBtn->gameObject().AddComponent<GreyButton>();
    coinGrey->greyImages = {coinBtn->gameObject().GetComponent<Image>(),
                            coinFace.gameObject().GetComponent<Image>(), coinImg};
    coinGrey->greyTexts = {UIKit::ButtonLabel(*coinBtn), popup->coinText};
    coinGrey->greyColor = UIKit::greyLabel;

    UIKit::CloseButton(scene, b, {410.0f, 470.0f}, UIKit::Calls(popup, &LifeSupplementPopUp::OnBackBtnClick));
    return popup;
}
