/*
 * Sells one prop for coins. Each opening takes the prop id from UIManager, looks its record up in
 * PropManager and writes it into the widgets that Build made once, so the same popup can sell a
 * different prop next time. The flag known carries the result of that lookup to the buy button. A
 * purchase spends the coins, adds the props and pops the popup, while a player short of coins is
 * sent to the shop instead. On the way out the base class exit waits for the closing animation.
 */
#include "game/ui/popups/PropSupplementPopUp.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioPlayer.h"
#include "game/common/DelayToInvoke.h"
#include "game/events/EventManager.h"
#include "game/level/PropManager.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/DataBase.h"
#include "game/ui/PropLook.h"
#include "game/ui/UIItemManager.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIManager.h"
#include "game/ui/popups/UIAnimation.h"

namespace {

void click() {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIButtonClick();
}

// Tells the shop which prop sent the player there. Ids 100 to 102 have an origin of their own; a
// new prop needs a case here or it falls to the default.
std::string shopOrigin(int32_t id) {
    switch (id) {
        case 100:
            return Data::DataBase::Prop100ToShopOrigin;
        case 101:
            return Data::DataBase::Prop101ToShopOrigin;
        case 102:
            return Data::DataBase::Prop102ToShopOrigin;
        default:
            return "";
    }
}

}  // namespace

void PropSupplementPopUp::OnEnter() {
    if (!isInit) Init();
    UIManager* ui = UIManager::Instance();
    propId = ui ? ui->PropId() : propId;
    PropManager* props = PropManager::Instance();
    // Cleared first, so that without a prop manager no name or price of the prop sold before is
    // left in the record.
    propData = PropData{};
    known = props && props->TryGetPropData(propId, propData);
    UIBase::OnEnter();
    if (!known) {
        Log::Error("propId {} not in Data Set", propId);
        // The manager pushes this popup after OnEnter, so it is taken off the stack a frame later
        // rather than left there, invisible, holding the screen beneath paused.
        WeakRef<PropSupplementPopUp> self(this);
        DelayToInvoke::DelayToInvokeByFrame(
            [self] {
                auto* p = self.Get();
                UIManager* manager = UIManager::Instance();
                // A frame has passed, so the popup may be gone or another screen may lie on top.
                // PopUI takes no target, and without this comparison it could close the wrong
                // screen.
                if (p && manager && !manager->Stack().empty() && manager->Stack().back() == p)
                    manager->PopUI();
            },
            1);
        hide();
        return;
    }
    if (icon) icon->sprite = Shapes::Icon(PropLook::Glyph(propId));
    if (iconBg) iconBg->color = PropLook::Tint(propId);
    if (nameText) nameText->SetText(propData.Name);
    if (numberText) numberText->SetText("x" + std::to_string(propData.BoughtCnt));
    if (costText) costText->SetText(std::to_string(propData.Cost));
    if (descText) descText->SetText(propData.TrimDesc());
    if (_canvasGroup) UIAnimation::PopUpScaleShow(*_canvasGroup, bgTrans);
    if (EventManager* events = EventManager::Instance()) events->LogPropBuyShow(propData.Id);
}

void PropSupplementPopUp::OnExit() { hide(); }

// Shared by OnExit and by the failed lookup in OnEnter. Without a canvas group there is nothing to
// animate and the base exit runs at once.
void PropSupplementPopUp::hide() {
    if (!_canvasGroup) {
        UIBase::OnExit();
        return;
    }
    WeakRef<PropSupplementPopUp> self(this);
    UIAnimation::PopUpScaleHide(*_canvasGroup, bgTrans, [self] {
        // The weak reference covers a popup destroyed during the animation. The call names UIBase
        // because a plain OnExit() would come back to hide and start the animation over.
        if (auto* p = self.Get()) p->UIBase::OnExit();
    });
}

void PropSupplementPopUp::OnBackBtnClick() {
    click();
    if (UIManager* ui = UIManager::Instance()) ui->PopUI();
}

void PropSupplementPopUp::OnBuyBtnClick() {
    // After a failed lookup the popup is still on screen while it scales out, and a press then
    // must not sell the blank record.
    if (!known) return;
    // Kept in a variable because the analytics call at the end needs the answer from before the
    // spending. With 100 coins and a cost of 60 this is true, but asking again with 40 left would
    // report a failed purchase.
    const bool paid = ApplicationModel::CanReduceCoin(propData.Cost);
    UIManager* ui = UIManager::Instance();
    if (paid) {
        ApplicationModel::ReduceCoin(propData.Cost);
        if (PropManager* props = PropManager::Instance())
            props->AddPropNumber(propData.Id, propData.BoughtCnt, "coins");
        if (ui) ui->PopUI();
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUICoinCost();
        if (EventManager* events = EventManager::Instance())
            events->LogConsumeCoin(propData.Cost, propData.Name, "");
    } else if (ui) {
        // The popup is not popped here, so it stays beneath the shop and the player can buy after
        // returning.
        ui->ShowShop(shopOrigin(propData.Id));
    }
    click();
    // Reports every press on a known prop, with paid telling a purchase from a trip to the shop.
    if (EventManager* events = EventManager::Instance()) events->LogPropBuyButtonClick(propData.Id, paid);
}

// Makes the widgets and stores the pointers that OnEnter fills. The empty texts, "x3", "0" and the
// tint of id 0 are placeholders until then.
PropSupplementPopUp* PropSupplementPopUp::Build(Scene& scene, Transform& canvas) {
    RectTransform* root = UIKit::ScreenRoot(scene, "PropSupplementPopUp", canvas, 0.7f);
    auto* popup = root->gameObject().AddComponent<PropSupplementPopUp>();
    Image* bg =
        UIKit::PopupCard(scene, root->transform(), {0.0f, 40.0f}, {900.0f, 1000.0f}, "GET MORE", 76.0f);
    Transform& b = bg->gameObject().transform();
    popup->bgTrans = &b;

    popup->nameText =
        UIKit::Label(scene, "NameText", b, {0.0f, 240.0f}, {800.0f, 80.0f}, "", 60.0f, UIKit::gold);
    popup->iconBg = UIKit::Panel(scene, "IconBg", b, {0.0f, 50.0f}, {260.0f, 240.0f}, PropLook::Tint(0), 48);
    popup->iconBg->raycastTarget = false;
    RectTransform* iconRect = UIKit::Element(scene, "Icon", popup->iconBg->gameObject().transform(),
                                             {0.0f, 0.0f}, {150.0f, 150.0f});
    popup->icon = iconRect->gameObject().AddComponent<Image>();
    popup->icon->preserveAspect = true;
    popup->icon->raycastTarget = false;
    Image* count = UIKit::Panel(scene, "Count", popup->iconBg->gameObject().transform(), {120.0f, -100.0f},
                                {130.0f, 76.0f}, UIKit::red, 38);
    count->raycastTarget = false;
    popup->numberText = UIKit::Label(scene, "NumberText", count->gameObject().transform(), {0.0f, 0.0f},
                                     {130.0f, 76.0f}, "x3", 48.0f);
    popup->descText = UIKit::Label(scene, "DescText", b, {0.0f, -160.0f}, {800.0f, 150.0f}, "", 40.0f,
                                   Colors::Hex(0xFFFFFF, 0.85f), false);

    Button* buy = UIKit::TextButton(scene, "BuyBtn", b, {0.0f, -360.0f}, {620.0f, 150.0f}, "BUY",
                                    UIKit::green, UIKit::Calls(popup, &PropSupplementPopUp::OnBuyBtnClick));
    // The button made by TextButton must have a child named "Face": the result of Find is used at
    // once, and the coin and the price are both placed inside it.
    Transform& face = *buy->gameObject().transform().Find("Face");
    if (Text* label = UIKit::ButtonLabel(*buy))
        label->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({-120.0f, 0.0f});
    // The label moves left to make room. The coin, 76 wide at 60, ends at 98, and the price, 160
    // wide at 180, begins at 100, so a wider coin or price field would overlap the other.
    RectTransform* coin = UIKit::Element(scene, "Coin", face, {60.0f, 0.0f}, {76.0f, 76.0f});
    auto* coinImg = coin->gameObject().AddComponent<Image>();
    coinImg->sprite = UIItemManager::CoinSprite();
    coinImg->raycastTarget = false;
    popup->costText = UIKit::Label(scene, "CostText", face, {180.0f, 0.0f}, {160.0f, 90.0f}, "0", 56.0f);

    UIKit::CloseButton(scene, b, {410.0f, 470.0f}, UIKit::Calls(popup, &PropSupplementPopUp::OnBackBtnClick));
    return popup;
}
