// The tour tab of the home screen: every tour as a card in a loop list, from the first at the top,
// then the card for the tours to come; it opens with the current tour in view and the next one
// peeking in, and a tapped reward box shows the tour's reward in a bubble.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/progress/TourData.h"

class CanvasGroup;
class RewardPaoPao;
class Scene;
class ScrollRect;
class TourCard;
class TourCardLoader;
class Transform;
class UILoopViewController;

class TourPanel : public Component {
public:
    CanvasGroup* _canvasGroup = nullptr;
    ScrollRect* scroll = nullptr;
    UILoopViewController* viewController = nullptr;
    TourCardLoader* tourCardLoader = nullptr;
    RewardPaoPao* rewardPaoPao = nullptr;
    bool isPaoPaoShow = false;
    std::vector<TourData> tourDatas;

    void Init();
    void Show();
    void Hide();
    void OnPaoPaoShow(TourCard& card);
    /// The index of the current tour's card (the last card past every tour).
    int32_t CurrentTourIndex() const;

    static TourPanel* Build(Scene& scene, Transform& parent);

private:
    void position();
};
