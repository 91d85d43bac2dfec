/*
 * Takes the game's news and sends it three ways: notifications to channels, analytics events to
 * the log channel, and two user properties straight to AnalyticsService. Awake has to run first,
 * since it fills the channel fields and connects the progress store's hooks to the hub. The Log
 * methods build their values by position, so order, number and types must agree with the catalogue
 * entry or RaiseLog drops the event.
 */
#include "game/events/EventManager.h"

#include "engine/core/Scene.h"
#include "game/events/AnalyticsService.h"
#include "game/events/EventChannelAssets.h"
#include "game/progress/ApplicationModel.h"

namespace {
// Turns an id into text for parameters declared String: 12 becomes "12", whereas a bare 12 would
// be accepted for an Int parameter alone.
std::string Text(int32_t n) { return std::to_string(n); }
std::string Success(bool success) { return success ? "success" : "fail"; }
}  // namespace

// The function-local static exists from the first call, so a source can be installed before any
// EventManager does.
std::function<std::string(int32_t)>& EventManager::propNames() {
    static std::function<std::string(int32_t)> source;
    return source;
}

void EventManager::SetPropNameSource(std::function<std::string(int32_t)> source) {
    propNames() = std::move(source);
}

// An empty name is still a text value, so a prop event raised before a source is installed passes
// a String check.
std::string EventManager::PropName(int32_t propId) {
    return propNames() ? propNames()(propId) : std::string();
}

void EventManager::Awake() {
    // A refused duplicate must return here, before it touches the hooks that serve the published
    // hub.
    if (!Publish(this)) {
        gameObject().scene().Destroy(&gameObject());
        return;
    }
    // A hub placed under a parent is not marked here, so whether it survives a scene load depends
    // on that parent.
    if (!transform().parent()) gameObject().scene().DontDestroyOnLoad(&gameObject());
    // The channel type is deduced from the field, and assets are keyed by type as well as name. A
    // listener asking for "CoinAddChannel" as a VoidEventChannelSO would get a different channel
    // from the IntEventChannelSO filled in here.
    auto fill = [](auto*& field, const char* asset) {
        using Channel = std::remove_pointer_t<std::remove_reference_t<decltype(field)>>;
        if (!field) field = &EventChannelAssets::Get<Channel>(asset);
    };
    fill(coinChangeChanel, coinChangeAsset);
    fill(coinAddChannel, coinAddAsset);
    fill(lifeStatusChangeChanel, lifeStatusChangeAsset);
    fill(propChangeChanel, propChangeAsset);
    fill(currentCueSkinChangeChannel, currentCueSkinChangeAsset);
    fill(cueMarkChangeChannel, cueMarkChangeAsset);
    // Packaged may return null; Raise then drops the analytics events, while notifications and
    // user properties still work.
    if (!eventLogChannelSO) eventLogChannelSO = EventLogChannelSO::Packaged();

    // The store's news reaches whichever hub is published when it happens.
    auto& hooks = ApplicationModel::hooks;
    // These lambdas capture nothing because they stay in ApplicationModel after this object is
    // gone, when a captured `this` would dangle. With no hub published, the news is dropped.
    hooks.LogUserCoin = [](int32_t coins) {
        if (EventManager* hub = Instance()) hub->LogUserCoin(coins);
    };
    hooks.OnCoinChange = [] {
        if (EventManager* hub = Instance()) hub->OnCoinChange();
    };
    // Arguments pass by position: the hook's `origin` arrives as LogObtainCoin's `product_type`,
    // and `extra` as its `origin`.
    hooks.LogObtainCoin = [](int32_t number, const std::string& origin, const std::string& extra) {
        if (EventManager* hub = Instance()) hub->LogObtainCoin(number, origin, extra);
    };
    hooks.OnPropNumberChange = [](int32_t id) {
        if (EventManager* hub = Instance()) hub->OnPropNumberChange(id);
    };
}

void EventManager::OnCoinChange() {
    // The pointer test is the one that prevents a crash; RaiseEvent on a channel without listeners
    // does nothing anyway.
    if (coinChangeChanel && coinChangeChanel->OnEventRaised) coinChangeChanel->RaiseEvent();
}
void EventManager::OnCoinAdd(int32_t add) {
    if (coinAddChannel && coinAddChannel->OnEventRaised) coinAddChannel->RaiseEvent(add);
}
void EventManager::OnLifeStatusChange() {
    if (lifeStatusChangeChanel && lifeStatusChangeChanel->OnEventRaised) lifeStatusChangeChanel->RaiseEvent();
}
void EventManager::OnPropNumberChange(int32_t id) {
    if (propChangeChanel && propChangeChanel->OnEventRaised) propChangeChanel->RaiseEvent(id);
}
void EventManager::OnCurrentCueSkinChange(int32_t id) {
    if (currentCueSkinChangeChannel && currentCueSkinChangeChannel->OnEventRaised)
        currentCueSkinChangeChannel->RaiseEvent(id);
}
void EventManager::OnCueMarkChange() {
    if (cueMarkChangeChannel && cueMarkChangeChannel->OnEventRaised) cueMarkChangeChannel->RaiseEvent();
}

void EventManager::Raise(const std::string& name, std::vector<EventValue> values) {
    if (eventLogChannelSO) eventLogChannelSO->RaiseLog(name, values);
}

void EventManager::LogGameStart(int32_t levelId, const std::string& cueName, int32_t failCount) {
    // For level 12 and two failures the values are "12", the cue name and 2, which need String,
    // String and Int in the catalogue.
    Raise("game_start", {Text(levelId), cueName, failCount});
}
void EventManager::LogGameFinish(int32_t levelId, const std::string& result, int32_t cueStep, double time,
                                 int32_t life, int32_t failCount) {
    // `time` travels as a double, so its parameter must be declared Double; Float would be
    // refused.
    Raise("game_finish", {Text(levelId), result, cueStep, time, life, failCount});
}
void EventManager::LogObtainCoin(int32_t coin_num, const std::string& product_type,
                                 const std::string& origin) {
    Raise("obtain_coin", {coin_num, product_type, origin});
}
void EventManager::LogConsumeCoin(int32_t coin_num, const std::string& product_type,
                                  const std::string& origin) {
    Raise("consume_coin", {coin_num, product_type, origin});
}
void EventManager::LogPropObtain(int32_t propId, const std::string& origin, int32_t number) {
    Raise("game_prop_obtain", {PropName(propId), origin, number});
}
void EventManager::LogPropConsume(int32_t propId, int32_t levelId) {
    Raise("game_prop_consume", {PropName(propId), Text(levelId)});
}
void EventManager::LogEventStarObtain(const std::string& origin, int32_t number) {
    Raise("event_star_obtain", {origin, number});
}
void EventManager::LogEventStarLevelup(int32_t level, double time) {
    Raise("event_star_levelup", {level, time});
}
void EventManager::LogSettingChange(const std::string& setting, bool on) {
    // The flag is sent as an int32, 1 or 0, because the catalogue has no boolean type.
    Raise("settings_change", {setting, int32_t(on ? 1 : 0)});
}
void EventManager::LogShopPageShow(const std::string& origin) { Raise("game_shop_page_show", {origin}); }
void EventManager::LogPropBuyShow(int32_t propId) { Raise("game_prop_buy_pop_show", {PropName(propId)}); }
void EventManager::LogPropBuyButtonClick(int32_t propId, bool success) {
    Raise("game_prop_buy_button_click", {PropName(propId), Success(success)});
}
void EventManager::LogLifePopShow(const std::string& origin) { Raise("game_life_pop_show", {origin}); }
void EventManager::LogLifeButtonClick(const std::string& origin, bool success) {
    Raise("game_life_button_click", {origin, Success(success)});
}
void EventManager::LogLifeVideoButtonClick(const std::string& origin, int32_t count) {
    Raise("game_life_video_button_click", {origin, count});
}
void EventManager::LogRevivePopShow(int32_t levelId) { Raise("game_revive_pop_show", {Text(levelId)}); }
void EventManager::LogReviveButtonClick(int32_t levelId, bool success) {
    Raise("game_revive_button_click", {Text(levelId), Success(success)});
}
// The revive popup's video button shares the life popup's event name.
void EventManager::LogReviveVideoButtonClick(int32_t levelId, int32_t count) {
    // One catalogue entry serves both senders, so the level goes as text to match the `origin`
    // text of LogLifeVideoButtonClick: level 12 with count 1 sends "12" and 1.
    Raise("game_life_video_button_click", {Text(levelId), count});
}
void EventManager::LogWebRequest(const std::string& name) { Raise("web_request", {name}); }
void EventManager::LogWebResponse(const std::string& name, bool success) {
    Raise("web_response", {name, Success(success)});
}

void EventManager::LogUserCoin(int32_t coin) {
    // User properties bypass the log channel, so no catalogue check applies and they need no
    // catalogue entry.
    AnalyticsService::Instance().SetUserProperty("coins", Text(coin));
}

void EventManager::LogUserMaxLevel(int32_t levelId) {
    // Call this after progress has been advanced: winning level 7 sends "8" once CurrentLevel is
    // 8, but nothing while it is still 7. Replaying level 5 at CurrentLevel 8 sends "8" again.
    if (ApplicationModel::CurrentLevel > levelId)
        AnalyticsService::Instance().SetUserProperty("max_level", Text(ApplicationModel::CurrentLevel));
}
