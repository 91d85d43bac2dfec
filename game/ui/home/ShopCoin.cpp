/*
 * Fills the card's label from its reward list, greys the button by whether a video is ready, and
 * pays out from the video's completion callback. Each tap hands that callback its own copy of the
 * reward, so the grant does not need the card to be alive.
 */
#include "game/ui/home/ShopCoin.h"

#include "engine/ui/Text.h"
#include "game/ads/ZELQADCustom.h"
#include "game/audio/AudioPlayer.h"
#include "game/progress/ApplicationModel.h"
#include "game/ui/GreyButton.h"
#include "game/ui/UIItemManager.h"
#include "game/ui/home/ShopCatalog.h"

void ShopCoin::ShowContents() {
    for (const GameRewardData& r : gameRewards)
        if (r.Id == 0 && coinText) coinText->SetText(std::to_string(r.Number));
}

void ShopCoin::OnEnable() { Refresh(); }

void ShopCoin::Refresh() {
    if (takeBtn) takeBtn->SetInteractable(ZELQADCustom::IsRewardReady(adPosition));
}

void ShopCoin::OnTakeBtnClick() {
    if (!ZELQADCustom::IsRewardReady(adPosition)) return;
    EventRewardData reward;
    reward.Origin = ShopCatalog::origin;
    reward.Rewards = gameRewards;
    // Weak, as the card may be gone when the video ends; only the last refresh needs it.
    WeakRef<ShopCoin> self(this);
    ZELQADCustom::ShowReward(adPosition, [self, reward](bool done) {
        if (!done) return;
        ApplicationModel::EventRewardAdd(reward);
        if (UIItemManager* items = UIItemManager::Instance()) items->ShowShopReward(reward);
        if (auto* c = self.Get()) c->Refresh();
    });
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIButtonClick();
}
