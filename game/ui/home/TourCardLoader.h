// The tour list's loader and delegate: one card per tour (and the card for the tours to come),
// bound to its tour and the current level as it comes into view.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "game/progress/TourData.h"
#include "game/ui/loopview/UILoopViewCellSource.h"
#include "game/ui/loopview/UILoopViewInterfaces.h"

class TourCard;

class TourCardLoader : public Component, public IUILoopViewCellLoader, public IUILoopViewDelegate {
public:
    UILoopViewCellSource* cellSource = nullptr;
    std::vector<UILoopViewCellTemplate> cellTemplates;
    int32_t currentLevel = 1;
    std::vector<TourData> tourDatas;
    std::function<void(TourCard&)> onPaopaoShow;

    void Awake() override;
    /// Registers with the cell source and loads the list.
    void Start() override;

    void Init(std::vector<TourData> tours, std::function<void(TourCard&)> onShow);
    /// Where card `count` ends, from the list's start.
    float GetDataDepth(int32_t count) const;
    /// Re-reads the current level and rebinds every loaded card.
    void FreshLoaded();

    UILoopViewCell* CellAtIndexInSource(UILoopViewCellSource& source, int32_t index) override;
    int32_t NumberOfCellsInSource(UILoopViewCellSource& source) override;
    void CellAtIndexInSourceWillAppear(UILoopViewCellSource& source, int32_t index) override;
    void CellAtIndexInSourceDidDisappear(UILoopViewCellSource& source, int32_t index) override;
};
