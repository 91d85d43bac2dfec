#include "game/ui/home/ShopCatalog.h"

namespace {

// A bundle comes as a box of kind `id` - 600; a coin offer (id 0) as its coins.
EventRewardData reward(int32_t id, std::vector<GameRewardData> items) {
    EventRewardData r;
    r.Origin = ShopCatalog::origin;
    r.RewardId = id;
    r.Rewards = std::move(items);
    return r;
}

}  // namespace

const std::vector<ShopBundle>& ShopCatalog::Bundles() {
    // Ids: 1 unlimited-lives seconds, 100 cue ball in hand, 101 long aim, 102 step back.
    static const std::vector<ShopBundle> bundles = {
        {"STARTER PACK", 250, reward(600, {{100, 3}, {101, 3}, {102, 3}, {1, 1800}})},
        {"AIM PACK", 280, reward(601, {{100, 3}, {101, 6}})},
        {"SECOND CHANCE", 280, reward(602, {{102, 6}, {1, 3600}})},
        {"HOT STREAK", 300, reward(603, {{100, 3}, {1, 7200}})},
        {"PRO PACK", 800, reward(604, {{100, 6}, {101, 6}, {102, 6}, {1, 10800}})},
    };
    return bundles;
}

const std::vector<ShopCoinOffer>& ShopCatalog::CoinOffers() {
    static const std::vector<ShopCoinOffer> offers = {{"shop_coin", {{0, 40}}}};
    return offers;
}
