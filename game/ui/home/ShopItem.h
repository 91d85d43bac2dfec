// One bundle card of the shop (the shop tab and the shop popup show the same cards): the bundle's
// name, the items it holds and its price. Taking it spends the coins and grants the bundle
// through the progress store; the button greys while the coins held fall short.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "game/progress/EventRewardData.h"

class GreyButton;
class Text;

class ShopItem : public Component {
public:
    EventRewardData rewardData;
    /// Coins the bundle costs.
    int32_t cost = 0;
    Text* nameText = nullptr;
    Text* coinText = nullptr;
    Text* heartText = nullptr;
    Text* prop100Text = nullptr;
    Text* prop101Text = nullptr;
    Text* prop102Text = nullptr;
    Text* costText = nullptr;
    GreyButton* takeBtn = nullptr;

    void OnEnable() override;
    /// Writes the bundle's contents; a label whose item the bundle lacks is hidden with its chip.
    void ShowContents();
    /// Greys the button while the coins fall short.
    void Refresh();
    /// Spends `cost` coins and grants the bundle; nothing without the coins.
    void OnTakeBtnClick();

private:
    bool shown = false;
};
