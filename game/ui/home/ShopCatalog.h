// What the shop sells. Bundles of props and unlimited-lives time are paid for in coins, each
// priced below what its props would cost one purchase at a time; coins come from play and from the
// coin card, which pays a handful of coins for one rewarded video. README lists the same table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/progress/EventRewardData.h"

struct ShopBundle {
    std::string Name;
    /// Coins the bundle costs.
    int32_t Cost = 0;
    /// What it grants (origin "shop").
    EventRewardData Reward;
};

struct ShopCoinOffer {
    /// The rewarded-video placement that pays for it.
    std::string AdPosition;
    std::vector<GameRewardData> Rewards;
};

class ShopCatalog {
public:
    /// Origin of everything the shop grants.
    static constexpr const char* origin = "shop";
    /// The bundles, in card order.
    static const std::vector<ShopBundle>& Bundles();
    /// The coin cards, in card order.
    static const std::vector<ShopCoinOffer>& CoinOffers();
};
