/*
 * Feeds the loop list with cards. The source asks for a count and for cells, then reports each
 * cell as it appears, and only at that point is the cell bound to its tour. The current level is a
 * stored copy, taken in Init and again in FreshLoaded, so cards do not follow a level change until
 * one of them runs.
 */
#include "game/ui/home/TourCardLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/progress/ApplicationModel.h"
#include "game/ui/home/TourCard.h"

void TourCardLoader::Awake() {
    if (!cellSource) cellSource = GetComponent<UILoopViewCellSource>();
}

void TourCardLoader::Start() {
    if (!cellSource) return;
    cellSource->cellLoader = this;
    cellSource->delegate = this;
    cellSource->ReloadData();
}

void TourCardLoader::Init(std::vector<TourData> tours, std::function<void(TourCard&)> onShow) {
    tourDatas = std::move(tours);
    onPaopaoShow = std::move(onShow);
    currentLevel = ApplicationModel::CurrentLevel;
    // Before this loader is registered there is nothing to reload; Start or the panel's first Show
    // does it then.
    if (cellSource && cellSource->cellLoader == this) cellSource->ReloadData();
}

float TourCardLoader::GetDataDepth(int32_t count) const {
    return cellSource ? cellSource->GetDepth(count) : 0.0f;
}

void TourCardLoader::FreshLoaded() {
    currentLevel = ApplicationModel::CurrentLevel;
    if (cellSource) cellSource->RefreshAllLoadedCells();
    Log::Info("FreshLoaded");
}

UILoopViewCell* TourCardLoader::CellAtIndexInSource(UILoopViewCellSource& source, int32_t index) {
    if (cellTemplates.empty()) return nullptr;
    // The templates repeat along the list, so a single one serves every index.
    const UILoopViewCellTemplate& t = cellTemplates[static_cast<size_t>(index) % cellTemplates.size()];
    return source.ReuseOrCreateCell(t, UILoopViewCellLifeCycle::RecycleWhenDisappeared);
}

int32_t TourCardLoader::NumberOfCellsInSource(UILoopViewCellSource&) {
    return static_cast<int32_t>(tourDatas.size());
}

void TourCardLoader::CellAtIndexInSourceWillAppear(UILoopViewCellSource& source, int32_t index) {
    auto* card = source.GetLoadedCell<TourCard>(index);
    // The list may have been replaced by a shorter one since the cell was loaded.
    if (!card || index >= static_cast<int32_t>(tourDatas.size())) return;
    card->Init(tourDatas[static_cast<size_t>(index)]);
    card->SetPaoPaoClick(onPaopaoShow);
    card->UpdateStatus(currentLevel);
    card->Show(0.05f);
}

void TourCardLoader::CellAtIndexInSourceDidDisappear(UILoopViewCellSource& source, int32_t index) {
    if (auto* card = source.GetLoadedCell<TourCard>(index)) card->Clear();
}
