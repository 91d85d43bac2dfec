// The coin card of the shop: a handful of coins for one rewarded video. The button greys while no
// video is ready; the coins are granted through the progress store only when the video completes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/progress/EventRewardData.h"

class GreyButton;
class Text;

class ShopCoin : public Component {
public:
    std::vector<GameRewardData> gameRewards;
    /// The rewarded-video placement.
    std::string adPosition;
    Text* coinText = nullptr;
    GreyButton* takeBtn = nullptr;

    void Awake() override { ShowContents(); }
    /// Writes the coins of the card's reward (its builder calls it again once they are set).
    void ShowContents();
    void OnEnable() override;
    void Refresh();
    /// Shows the video; its completion grants the coins.
    void OnTakeBtnClick();
};
