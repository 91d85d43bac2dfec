/*
 * Shows the coin count and keeps it current through two event channels. A coin-change event
 * reloads the stored total, while a coin-add event only raises the shown number and bumps the
 * icon, so the counter can climb as flying coins arrive. FlyCoinsToCounter starts such a flight
 * towards a counter's icon. Listening lasts from OnEnable to OnDisable.
 */
#include "game/ui/HeadCoin.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioPlayer.h"
#include "game/events/EventChannelAssets.h"
#include "game/events/EventManager.h"
#include "game/events/IntEventChannelSO.h"
#include "game/events/VoidEventChannelSO.h"
#include "game/progress/ApplicationModel.h"
#include "game/ui/UIItemManager.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIManager.h"

void HeadCoin::OnEnable() {
    // The flag keeps a second OnEnable from subscribing twice, which would count each added coin
    // twice.
    if (!listening) {
        EventChannelAssets::Get<VoidEventChannelSO>(EventManager::coinChangeAsset)
            .OnEventRaised.Add(Delegate<>(this, &HeadCoin::OnFresh));
        EventChannelAssets::Get<IntEventChannelSO>(EventManager::coinAddAsset)
            .OnEventRaised.Add(Delegate<int32_t>(this, &HeadCoin::OnCoinAdd));
        listening = true;
    }
    OnFresh();
}

void HeadCoin::OnDisable() {
    if (!listening) return;
    // Removal passes a delegate built from the same object and method as the one added, so the two
    // must be kept alike.
    EventChannelAssets::Get<VoidEventChannelSO>(EventManager::coinChangeAsset)
        .OnEventRaised.Remove(Delegate<>(this, &HeadCoin::OnFresh));
    EventChannelAssets::Get<IntEventChannelSO>(EventManager::coinAddAsset)
        .OnEventRaised.Remove(Delegate<int32_t>(this, &HeadCoin::OnCoinAdd));
    listening = false;
}

void HeadCoin::OnFresh() {
    if (iconTrans) {
        // A bump cut short would leave the icon enlarged, so the scale is put back to 1 after the
        // kill.
        Tween::KillTarget(iconTrans);
        iconTrans->SetLocalScale(glm::vec3(1.0f));
    }
    // The stored total replaces the shown number, along with anything OnCoinAdd had added to it.
    current = ApplicationModel::CurrentCoin;
    write();
    Log::Info("OnFresh to {}", current);
}

void HeadCoin::OnCoinAdd(int32_t add) {
    // Changes the shown number only; ApplicationModel::CurrentCoin is not touched here.
    current += add;
    write();
    if (!iconTrans) return;
    Tween::KillTarget(iconTrans);
    // Coins can land faster than the 0.16 s bump. Capping the start at 1.1 keeps the next bump
    // visible: an icon caught at 1.18 drops to 1.1 and grows to 1.2 again, while one at 1.0 starts
    // from there.
    float s = std::min(iconTrans->localScale().y, 1.1f);
    iconTrans->SetLocalScale(glm::vec3(s));
    Sequence bump = Sequence::Create();
    bump.Append(Tween::Scale(*iconTrans, 1.2f, 0.08f)).Append(Tween::Scale(*iconTrans, 1.0f, 0.08f));
    bump.SetTarget(iconTrans);
}

void HeadCoin::OnShopBtnClick() {
    if (UIManager* ui = UIManager::Instance()) ui->ShowShop("head_coin");
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIButtonClick();
}

void HeadCoin::write() {
    if (coinText) coinText->SetText(std::to_string(current));
}

void FlyCoinsToCounter(HeadCoin* counter, int32_t amount, Transform* layer, RectTransform* from,
                       std::function<void()> landed) {
    UIItemManager* items = UIItemManager::Instance();
    Transform* icon = counter ? counter->IconTrans() : nullptr;
    RectTransform* iconRect = icon ? icon->gameObject().GetComponent<RectTransform>() : nullptr;
    // When no flight is possible the counter jumps straight to the stored total and landed runs at
    // once, so a caller that waits for it still goes on. Both counter and landed may be empty.
    if (!items || !from || !iconRect) {
        if (counter) counter->OnFresh();
        if (landed) landed();
        return;
    }
    // The number of coins drawn comes from GetCoinShowCount and is passed apart from the amount
    // they stand for. Both ends are canvas points, so the start and the icon may have different
    // parents.
    items->FlyCoin(UIItemManager::GetCoinShowCount(amount), amount, layer, from->canvasPosition(),
                   iconRect->canvasPosition(), std::move(landed));
}

HeadCoin* HeadCoin::Build(Scene& scene, Transform& parent, glm::vec2 pos) {
    Image* counter = UIKit::Panel(scene, "HeadCoin", parent, pos, {300.0f, 90.0f}, UIKit::panelColor, 45);
    // The panel and its icon are display only and let taps through.
    counter->raycastTarget = false;
    Transform& hc = counter->gameObject().transform();
    RectTransform* coinIcon = UIKit::Element(scene, "Icon", hc, {-150.0f, 0.0f}, {120.0f, 120.0f});
    auto* coinIconImage = coinIcon->gameObject().AddComponent<Image>();
    coinIconImage->sprite = UIItemManager::CoinSprite();
    coinIconImage->raycastTarget = false;
    auto* headCoin = counter->gameObject().AddComponent<HeadCoin>();
    // These pointers are filled in after the component is added; OnFresh, OnCoinAdd and write test
    // them for null.
    headCoin->iconTrans = &coinIcon->transform();
    headCoin->coinText = UIKit::Label(scene, "Value", hc, {20.0f, 0.0f}, {220.0f, 80.0f}, "0", 52.0f);
    return headCoin;
}
