// One reward level row of the star event description: its dot on the line, the level number
// ("Max" on the last), the reward with what it holds, and its state against the current level:
// passed (received mark), current (marked), ahead (locked; a tap shakes the lock and still tells
// the reward).
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "game/progress/EventRewardData.h"

class Image;
class RewardSkin;
class Scene;
class Text;
class Transform;

class StarEventItem : public Component {
public:
    static constexpr float rowHeight = 225.0f;

    Image* pointImage = nullptr;
    GameObject* currentGo = nullptr;
    Text* levelText = nullptr;
    Image* itemBgImage = nullptr;
    GameObject* gotGo = nullptr;
    GameObject* lockGo = nullptr;
    /// The reward area: its picture and a line that says what the reward holds.
    GameObject* rewardSkin = nullptr;
    Text* rewardText = nullptr;
    /// The copy of the reward picture the row owns.
    RewardSkin* picture = nullptr;
    EventRewardData rewardData;
    std::function<void(StarEventItem&, const EventRewardData&)> paoPaoShowAction;

    /// `count`: the table's length (the last level reads "Max").
    void Init(const EventRewardData& data, int32_t count);
    void UpDateStatus(int32_t level);
    void SetPaoPaoClick(std::function<void(StarEventItem&, const EventRewardData&)> callback) {
        paoPaoShowAction = std::move(callback);
    }
    /// The reward picture's tap.
    void OnSkinClick();

    static StarEventItem* Build(Scene& scene, Transform& parent);
};
