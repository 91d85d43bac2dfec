// The star event card in the home screen's disc (from the level the event unlocks): the stars
// collected towards the current reward level on a bar, the reward of that level as a picture that
// tells what it holds when tapped, the time left in the event, and the star badge that turns into
// the double-star badge, with its own clock, while double stars run. The star event description
// popup shows one too.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "game/progress/EventRewardData.h"

class Image;
class RectTransform;
class RewardPaoPao;
class RewardSkin;
class Scene;
class Text;
class Transform;

class HomeStarCard : public Component {
public:
    /// The bar's fill (0 to 1).
    Image* starSlider = nullptr;
    Text* starText = nullptr;
    Text* timeText = nullptr;
    GameObject* normalGo = nullptr;
    GameObject* doubleGo = nullptr;
    Text* doubleTimeText = nullptr;
    /// The reward picture's holder; it takes taps only for box packages.
    RectTransform* itemTrans = nullptr;
    RewardPaoPao* rewardPaoPao = nullptr;
    int32_t currentStar = 0;
    int32_t currentLevel = 1;
    EventRewardData rewardData;
    bool isPaoPaoShow = false;
    /// The reward picture, borrowed from the reward animation manager's pool.
    RewardSkin* rewardSkin = nullptr;
    /// Runs every time the card is enabled.
    std::vector<std::function<void()>> EnableAction;

    void OnEnable() override;
    void OnDisable() override;

    void InitStar(int32_t starCnt, int32_t level);
    void InitStar(const HomeStarCard& other) { InitStar(other.currentStar, other.currentLevel); }
    void RestartStarEvent();
    /// Whether the stored stars are more than the card shows (and it is not full).
    bool NeedAddStar() const;
    bool IsStarFull() const { return currentStar >= StarNeed(); }
    int32_t CurrentStar() const { return currentStar; }
    int32_t CurrentLevel() const { return currentLevel; }
    int32_t StarNeed() const;
    const EventRewardData& GetStarRewardData() const { return rewardData; }
    RectTransform* ItemTrans() const { return itemTrans; }
    /// Where flying stars land: the star badge.
    RectTransform* FlyTrans() const;
    /// Pays out the full card: stores the next level with the stars left over and grants the
    /// reward (through the progress store), then logs the level-up.
    void StarLevelUp();
    /// Fills the bar to `aimStar` (at most the need) over 0.4 s, rewriting the count as it passes
    /// each star; `sacleStar` pulses the badge first. `callback` runs at the end.
    void SliderDoValue(int32_t aimStar, bool sacleStar, std::function<void()> callback);
    void SliderDOKill();
    /// The reward picture's tap: the bubble with the reward's items.
    void OnRewardClick();
    /// Puts `skin` into the card as its reward picture (a picture that flew in); the one it
    /// replaces goes back to the pool.
    void SetRewardSkin(RewardSkin* skin);
    RewardSkin* GetStarRewardSkin() const { return rewardSkin; }
    /// Lets go of the reward picture without returning it (a presentation has taken it).
    void ReleaseRewardSkin() { rewardSkin = nullptr; }
    void OnStarEventTime(int32_t seconds);
    void OnDoubleStarTime(int32_t seconds);

    /// A card of `size` at `pos` under `parent`; `title` says whose it is.
    static HomeStarCard* Build(Scene& scene, Transform& parent, glm::vec2 pos);

private:
    void showReward();
    void returnSkin();
    bool listening = false;
};
