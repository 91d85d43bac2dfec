#include "game/ui/home/ShopCatalog.h"

namespace {

EventRewardData reward(std::vector<GameRewardData> items) {
    EventRewardData r;
    r.Origin = ShopCatalog::origin;
    r.Rewards = std::move(items);
    return r;
}

}  // namespace

const std::vector<ShopBundle>& ShopCatalog::Bundles() {
    // Ids: 1 unlimited-lives seconds, 100 cue ball in hand, 101 long aim, 102 step back.
    static const std::vector<ShopBundle> bundles = {
        {"STARTER PACK", 250, reward({{100, 3}, {101, 3}, {102, 3}, {1, 1800}})},
        {"AIM PACK", 280, reward({{100, 3}, {101, 6}})},
        {"SECOND CHANCE", 280, reward({{102, 6}, {1, 3600}})},
        {"HOT STREAK", 300, reward({{100, 3}, {1, 7200}})},
        {"PRO PACK", 800, reward({{100, 6}, {101, 6}, {102, 6}, {1, 10800}})},
    };
    return bundles;
}

const std::vector<ShopCoinOffer>& ShopCatalog::CoinOffers() {
    static const std::vector<ShopCoinOffer> offers = {{"shop_coin", {{0, 40}}}};
    return offers;
}
