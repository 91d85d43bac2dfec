// The star event description: the running progress on a star card and every reward level as a
// row on a line climbing from level 1 at the bottom to "Max" at the top, passed, current and ahead;
// a row's reward tells what it holds in a bubble. Opened by the home panel's star card.
#pragma once

#include <cstdint>
#include <vector>

#include "game/progress/EventRewardData.h"
#include "game/ui/UIBase.h"

class HomeStarCard;
class RectTransform;
class RewardPaoPao;
class Scene;
class ScrollRect;
class StarEventItem;
class Transform;

class StarEventDescPopUp : public UIBase {
public:
    Transform* bgTrans = nullptr;
    RectTransform* line = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    RewardPaoPao* paoPaoRewardTrans = nullptr;
    HomeStarCard* starCard = nullptr;
    std::vector<EventRewardData> starRewardDatas;
    std::vector<StarEventItem*> starEventItems;
    int32_t currentLevel = 0;
    bool isPaoPaoShow = false;

    void Init() override;
    void OnEnter() override;
    void OnExit() override;
    void OnBackBtnClick();
    void OnScrollMove(glm::vec2 delta);
    void OnPaoPaoShow(StarEventItem& item, const EventRewardData& data);
    /// The content's anchored y for the current level: -225 x (level - 3, within 0 .. count - 2).
    float ContentY() const;

    static StarEventDescPopUp* Build(Scene& scene, Transform& canvas);

private:
    void status();
    void place();
};
