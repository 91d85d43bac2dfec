/*
 * Lays out a bundle's rewards as a centred row of chips and sells the bundle for coins.
 * ShowContents runs from the card's builder or on the first enable that finds rewards, and the
 * shown flag keeps later enables from repeating it. Refresh runs on every enable, because the
 * affordable state depends on coins that change elsewhere.
 */
#include "game/ui/home/ShopItem.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioPlayer.h"
#include "game/events/EventManager.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/TimeConvert.h"
#include "game/ui/GreyButton.h"
#include "game/ui/UIItemManager.h"

namespace {

// A label sits on a chip that is its parent; an item the bundle lacks hides both.
void showChip(Text* label, bool on) {
    if (!label) return;
    // A label without a parent is switched by itself.
    GameObject& chip =
        label->transform().parent() ? label->transform().parent()->gameObject() : label->gameObject();
    chip.SetActive(on);
}

}  // namespace

void ShopItem::OnEnable() {
    // The card is built before its bundle is set; its builder writes the contents then.
    if (!shown && !rewardData.Rewards.empty()) ShowContents();
    Refresh();
}

void ShopItem::ShowContents() {
    shown = true;
    // All chips go off first, so a second call with another bundle leaves none of the old ones
    // behind.
    for (Text* t : {coinText, heartText, prop100Text, prop101Text, prop102Text}) showChip(t, false);
    for (const GameRewardData& r : rewardData.Rewards) {
        Text* label = nullptr;
        std::string text;
        switch (r.Id) {
            case 0:
                label = coinText;
                text = std::to_string(r.Number);
                break;
            case 1:
                label = heartText;
                text = TimeConvert::ToDescString(r.Number);
                break;
            case 100:
            case 101:
            case 102:
                // The three prop ids differ only in their label; a count of 3 reads "x3".
                label = r.Id == 100 ? prop100Text : r.Id == 101 ? prop101Text : prop102Text;
                text = "x" + std::to_string(r.Number);
                break;
            default:
                break;
        }
        // An unknown id, or a label the card was built without, is skipped.
        if (!label) continue;
        label->SetText(text);
        showChip(label, true);
    }
    if (costText) costText->SetText(std::to_string(cost));
    // The chips the bundle holds sit side by side, centred on the card.
    std::vector<RectTransform*> chips;
    // This list fixes the order from left to right, whatever the order of the rewards.
    for (Text* t : {heartText, prop100Text, prop101Text, prop102Text, coinText})
        if (t && t->transform().parent() && t->transform().parent()->gameObject().activeSelf())
            chips.push_back(t->transform().parent()->gameObject().GetComponent<RectTransform>());
    const float step = 225.0f;
    // Three chips start at -225 and land on -225, 0 and 225; two land on -112.5 and 112.5. The
    // empty case subtracts 0 because the unsigned size would wrap below zero.
    float x = -step * 0.5f * static_cast<float>(chips.size() - (chips.empty() ? 0 : 1));
    for (RectTransform* r : chips) {
        r->SetAnchoredPosition({x, r->anchoredPosition().y});
        x += step;
    }
}

void ShopItem::Refresh() {
    if (takeBtn) takeBtn->SetInteractable(ApplicationModel::CanReduceCoin(cost));
}

void ShopItem::OnTakeBtnClick() {
    // Checked again here, as the button's state dates from the last Refresh.
    if (!ApplicationModel::CanReduceCoin(cost)) return;
    ApplicationModel::ReduceCoin(cost);
    // The items are granted first, whatever the presentation then shows.
    ApplicationModel::EventRewardAdd(rewardData);
    if (UIItemManager* items = UIItemManager::Instance()) items->ShowShopReward(rewardData);
    if (EventManager* events = EventManager::Instance()) {
        events->LogConsumeCoin(cost, rewardData.Origin, nameText ? nameText->text : std::string());
        events->OnLifeStatusChange();
    }
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIButtonClick();
}
