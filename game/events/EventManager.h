// The game-wide hub: game code raises the notification channels here and logs its analytics
// events through the log channel, which checks them against the catalogue. Two user properties
// (coins held, highest level reached) go straight to the analytics service. One instance, kept
// across scene loads; a second one removes its object. Callers test Instance() before use.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "game/common/SceneInstance.h"
#include "game/events/EventLogChannelSO.h"
#include "game/events/IntEventChannelSO.h"
#include "game/events/VoidEventChannelSO.h"

class EventManager : public Component, public SceneInstance<EventManager> {
public:
    // Names of the channel assets (EventChannelAssets) the fields take when left unset, so
    // listeners find the same channels by name.
    static constexpr const char* coinChangeAsset = "CoinChangeChannel";
    static constexpr const char* coinAddAsset = "CoinAddChannel";
    static constexpr const char* lifeStatusChangeAsset = "LifeStatusChangeChannel";
    static constexpr const char* propChangeAsset = "PropChangeChannel";
    static constexpr const char* currentCueSkinChangeAsset = "CurrentCueSkinChangeChannel";
    static constexpr const char* cueMarkChangeAsset = "CueMarkChangeChannel";

    /// Coins were spent.
    VoidEventChannelSO* coinChangeChanel = nullptr;
    /// A coin of a flying reward reached the counter; the value is the coins it adds.
    IntEventChannelSO* coinAddChannel = nullptr;
    /// A life or unlimited-lives reward landed on the life counter.
    VoidEventChannelSO* lifeStatusChangeChanel = nullptr;
    /// A prop's stock or in-level status changed; the value is the prop id.
    IntEventChannelSO* propChangeChanel = nullptr;
    /// The player switched cue skin; the value is the skin id.
    IntEventChannelSO* currentCueSkinChangeChannel = nullptr;
    /// A cue skin gained or lost its new mark.
    VoidEventChannelSO* cueMarkChangeChannel = nullptr;
    /// The analytics log; the packaged catalogue when left unset.
    EventLogChannelSO* eventLogChannelSO = nullptr;
    DelegateList<> OnGameInitUpdatedEvent;
    DelegateList<> OnGameStartUpdatedEvent;

    /// Where prop display names come from (the prop manager installs itself); empty text without.
    static void SetPropNameSource(std::function<std::string(int32_t propId)> source);
    static std::string PropName(int32_t propId);

    /// Fills unset fields with the named channel assets and the packaged catalogue, and plugs the
    /// hub into the progress store's hooks (coins, props). Create the object inactive to assign
    /// fields of its own before this runs.
    void Awake() override;

    // Notifications: each raises its channel when assigned and listened to.
    void OnCoinChange();
    void OnCoinAdd(int32_t add);
    void OnLifeStatusChange();
    void OnPropNumberChange(int32_t id);
    void OnCurrentCueSkinChange(int32_t id);
    void OnCueMarkChange();

    // Analytics events; nothing happens while the log channel is unset.
    void LogGameStart(int32_t levelId, const std::string& cueName, int32_t failCount);
    /// `time` in seconds of real time since the attempt started; `life` is -1 during unlimited lives.
    void LogGameFinish(int32_t levelId, const std::string& result, int32_t cueStep, double time, int32_t life,
                       int32_t failCount);
    void LogObtainCoin(int32_t coin_num, const std::string& product_type, const std::string& origin);
    void LogConsumeCoin(int32_t coin_num, const std::string& product_type, const std::string& origin);
    void LogPropObtain(int32_t propId, const std::string& origin, int32_t number);
    void LogPropConsume(int32_t propId, int32_t levelId);
    void LogEventStarObtain(const std::string& origin, int32_t number);
    /// `time`: seconds left in the star event.
    void LogEventStarLevelup(int32_t level, double time);
    void LogShopPageShow(const std::string& origin);
    void LogPropBuyShow(int32_t propId);
    void LogPropBuyButtonClick(int32_t propId, bool success);
    void LogLifePopShow(const std::string& origin);
    void LogLifeButtonClick(const std::string& origin, bool success);
    void LogLifeVideoButtonClick(const std::string& origin, int32_t count);
    void LogRevivePopShow(int32_t levelId);
    void LogReviveButtonClick(int32_t levelId, bool success);
    void LogReviveVideoButtonClick(int32_t levelId, int32_t count);
    void LogWebRequest(const std::string& name);
    /// A comfort setting switched in the settings popup: its name and 1 on, 0 off.
    void LogSettingChange(const std::string& setting, bool on);
    void LogWebResponse(const std::string& name, bool success);

    // User properties, sent straight to the analytics service.
    /// Sets "coins" to the coin total.
    void LogUserCoin(int32_t coin);
    /// Sets "max_level" to the current level when winning `levelId` left it above that level.
    void LogUserMaxLevel(int32_t levelId);

private:
    void Raise(const std::string& name, std::vector<EventValue> values);
    static std::function<std::string(int32_t)>& propNames();
};
