// The analytics facade: every analytics event of the game leaves through LogEvent (game events
// from EventLogChannelSO, ad events from the ad broker). Besides forwarding each event to the
// analytics service, it derives marketing milestones from the stream (levels started per day,
// interstitials and rewarded videos per day and in total, levels won), each sent as a further
// event and to the social-network SDK. Its counters live in the preference store. It also
// reports an install's first open (FirstOpenReport).
// One instance, published as Instance() when it wakes; a second one removes its object.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/common/SceneInstance.h"
#include "game/events/EventValue.h"
#include "game/events/FirstOpenReport.h"
#include "game/events/UAC25Record.h"

class StatisticsController : public Component, public SceneInstance<StatisticsController> {
public:
    static constexpr const char* recordKey = "uac_25_record";
    static constexpr const char* finishLevelKey = "uac_finish_level_cnt";
    static constexpr const char* lifeTimeInterKey = "lifeTimeInterCnt";
    static constexpr const char* lifeTimeRewardKey = "lifeTimeRewardCnt";

    void Awake() override;
    /// Starts the social-network and attribution SDKs and the first-open report.
    void Start() override;
    /// Takes the first-open report's answer once it has come.
    void Update() override;

    /// Applies the milestone rules, then forwards the event to the analytics service.
    /// `attributes` is absent for an event without parameters.
    void LogEvent(const std::string& eventName, const std::optional<EventAttributes>& attributes);

    const UAC25Record& Record() const { return record; }

private:
    void LoadRecord();
    void SaveRecord();
    /// Starts today's counts afresh when the local date has changed.
    void CheckDay();
    void SendMilestone(const std::string& name);
    void CountLevelStart();
    void CountInter();
    void CountReward();
    void CountLevelWon(const std::string& eventName, const std::optional<EventAttributes>& attributes);

    UAC25Record record;
    FirstOpenReport firstOpen;
};
