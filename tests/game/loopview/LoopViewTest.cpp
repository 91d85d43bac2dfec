// The loop list: cells loaded for the visible window only and recycled through their queues, the
// edge cases as a table (an empty source, a cell taller than the viewport, a scroll past the end,
// every direction), the life cycles, the depth arithmetic, and the failure messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/fixtures/LoopListScene.h"

namespace {

using loopfixture::BoundCell;
using loopfixture::LoopList;

// Each row builds a fresh list, may jump once, and compares the loaded indices. The rows agree on
// one rule: loading starts at the first cell that ends beyond the window's start and runs through
// the first that ends beyond its far edge, plus one more. With cells of 100 and a window of 0 to
// 600, cell 5 ends exactly at 600, cell 6 at 700, so 7 is the last.
TEST(LoopList, EdgeCases) {
    struct Case {
        const char* what;
        int count;
        std::vector<float> pattern;
        float viewport;
        UILoopViewDirection direction;
        // The depth is put at the middle of the window, so 2000 with a view of 600 gives 1700 to
        // 2300. In the mixed row cell 8 ends at 1700 and stays out, cell 9 begins there, cell 11
        // ends at 2400 and cell 12 is the one ahead. Zero counts as a real target, which is why
        // staying put needs a negative value.
        float scrollTo;  // depth to centre, negative: stay at the start
        std::vector<int> loaded;
    } cases[] = {
        {"empty source", 0, {100.0f}, 600.0f, UILoopViewDirection::Top, 300.0f, {}},
        {"one cell shorter than the view", 1, {100.0f}, 600.0f, UILoopViewDirection::Top, -1.0f, {0}},
        {"the view and one cell ahead",
         20,
         {100.0f},
         600.0f,
         UILoopViewDirection::Top,
         -1.0f,
         {0, 1, 2, 3, 4, 5, 6, 7}},
        {"a cell taller than the view", 10, {900.0f}, 600.0f, UILoopViewDirection::Top, -1.0f, {0, 1}},
        {"inside a tall cell", 10, {900.0f}, 600.0f, UILoopViewDirection::Top, 1350.0f, {1, 2}},
        {"past the end clamps to the last",
         20,
         {100.0f},
         600.0f,
         UILoopViewDirection::Top,
         1e7f,
         {14, 15, 16, 17, 18, 19}},
        {"mixed lengths mid-list",
         30,
         {100.0f, 300.0f},
         600.0f,
         UILoopViewDirection::Top,
         2000.0f,
         {9, 10, 11, 12}},
        {"from the bottom",
         20,
         {100.0f},
         600.0f,
         UILoopViewDirection::Bottom,
         -1.0f,
         {0, 1, 2, 3, 4, 5, 6, 7}},
        {"from the left",
         20,
         {100.0f},
         600.0f,
         UILoopViewDirection::Left,
         1000.0f,
         {7, 8, 9, 10, 11, 12, 13, 14}},
        {"from the right", 20, {100.0f}, 600.0f, UILoopViewDirection::Right, -1.0f, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        LoopList list;
        list.Build(c.count, c.pattern, c.viewport, c.direction);
        ASSERT_TRUE(list.source->ReloadData()) << c.what;
        EXPECT_EQ(list.source->CellCount(), c.count) << c.what;
        bool called = false;
        // A duration of zero jumps at once, so the loaded cells can be compared on the next lines
        // without running a frame.
        if (c.scrollTo >= 0.0f) list.controller->ScrollToDepth(c.scrollTo, 0.0f, [&] { called = true; });
        if (c.scrollTo >= 0.0f) EXPECT_TRUE(called) << c.what << ": the callback runs before it returns";
        EXPECT_EQ(list.Loaded(), c.loaded) << c.what;
        // Each loaded cell sits at its centre and is bound to its own index.
        for (UILoopViewCell* cell : list.source->GetAllLoadedCells()) {
            const int i = *cell->index();
            EXPECT_EQ(static_cast<BoundCell*>(cell)->bound, i) << c.what;
            // The expected place comes from the source itself, so this holds for every direction
            // but proves only that cell and source agree. The absolute figures are checked in
            // DepthsFollowThePatternAndTheLeadingSpace.
            const glm::vec2 at = list.source->GetDataLocalPosition(i);
            EXPECT_FLOAT_EQ(cell->transform().localPosition().x, at.x) << c.what;
            EXPECT_FLOAT_EQ(cell->transform().localPosition().y, at.y) << c.what;
        }
    }
}

TEST(LoopList, ScrollingRecyclesCellsAndKeepsTheLiveOnesBoundedByTheView) {
    LoopList list;
    list.Build(1000, {80.0f, 140.0f, 60.0f, 220.0f}, 600.0f);
    ASSERT_TRUE(list.source->ReloadData());
    // GetDepth gives the depth at which a cell ends, so the last index yields the length of the
    // whole list: 250 rounds of 80 + 140 + 60 + 220 = 500 make 125000.
    const float end = list.source->GetDepth(999);
    EXPECT_FLOAT_EQ(end, 250.0f * 500.0f) << "four lengths of 500 on average";
    size_t most = 0;
    // The step of 37 is shorter than the shortest cell, 60, so no cell is jumped over and each one
    // has to be loaded and let go in turn.
    for (float depth = 0.0f; depth <= end; depth += 37.0f) {
        list.controller->ScrollToDepth(depth, 0.0f);
        most = std::max(most, list.source->LoadedCount());
    }
    EXPECT_LE(most, 12u) << "a 600 view over cells of at least 60, and one ahead";
    EXPECT_LE(list.loader.created, 14) << "cells come from the queue, not the template";
    // Each appearance must be paired with one disappearance, except for the cells still loaded. A
    // notice that is missed or sent twice during the long scroll shows up here.
    EXPECT_EQ(list.loader.appeared - list.loader.disappeared, static_cast<int>(list.source->LoadedCount()));

    // An animated scroll arrives over its duration, with dragging off until it is stopped.
    bool arrived = false;
    // Ten frames must fall short of the half second and forty must cover it, so the test holds for
    // frames longer than 12.5 ms and shorter than 50 ms.
    list.controller->ScrollToDepth(300.0f, 0.5f, [&] { arrived = true; });
    EXPECT_FALSE(list.scroll->vertical);
    list.app->RunFrames(10);
    EXPECT_FALSE(arrived);
    list.app->RunFrames(30);
    EXPECT_TRUE(arrived);
    // Depth 300 in the middle of a 600 view puts the window at 0 to 600, so the first cell is
    // loaded again.
    EXPECT_EQ(list.Loaded().front(), 0);
    list.controller->ScrollToDepth(5000.0f, 0.5f);
    list.app->RunFrames(5);
    bool stopped = false;
    // The scroll is broken off five frames into its half second. The callback given to the stop
    // runs before the call returns, and dragging is on again straight away.
    list.controller->StopScrollToDepth([&] { stopped = true; });
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(list.scroll->vertical);
    EXPECT_FALSE(list.controller->IsScrolling());
}

TEST(LoopList, LifeCycles) {
    struct Case {
        UILoopViewCellLifeCycle lifeCycle;
        bool keepsOutOfView;
        // This is a lower bound, since the exact number queued depends on how many cells the
        // scrolling made. Where it is zero the count is also checked exactly.
        size_t queuedAfterReload;
    } cases[] = {
        {UILoopViewCellLifeCycle::RecycleWhenDisappeared, false, 7},
        {UILoopViewCellLifeCycle::RecycleWhenReloaded, true, 7},
        {UILoopViewCellLifeCycle::DestroyWhenDisappeared, false, 0},
    };
    for (const Case& c : cases) {
        LoopList list;
        list.loader.lifeCycle = c.lifeCycle;
        list.Build(50, {100.0f}, 600.0f);
        ASSERT_TRUE(list.source->ReloadData());
        auto* first = list.source->GetLoadedCell<BoundCell>(0);
        ASSERT_NE(first, nullptr);
        // The window moves to 2700 to 3300, far from cell 0, which ends at 100.
        list.controller->ScrollToDepth(3000.0f, 0.0f);
        // Only the addresses are compared here. Unless the cell was kept it may be destroyed or
        // bound to another index by now, so first is read only when kept is true.
        const bool kept = list.source->GetLoadedCell<BoundCell>(0) == first;
        EXPECT_EQ(kept, c.keepsOutOfView) << static_cast<int>(c.lifeCycle);
        if (kept) EXPECT_EQ(first->bound, 0) << "out of view it keeps its data";
        list.controller->ScrollToDepth(0.0f, 0.0f);
        // Reloading with a count of zero turns out every loaded cell, so the queue afterwards
        // shows where each life cycle sends them.
        list.loader.count = 0;
        ASSERT_TRUE(list.source->ReloadData());
        EXPECT_EQ(list.source->LoadedCount(), 0u);
        EXPECT_GE(list.source->QueuedCount(), c.queuedAfterReload) << static_cast<int>(c.lifeCycle);
        if (c.queuedAfterReload == 0) EXPECT_EQ(list.source->QueuedCount(), 0u);
        list.source->DestroyCachedReusableCells();
        EXPECT_EQ(list.source->QueuedCount(), 0u);
    }
}

TEST(LoopList, TemplatesOfOneNameShareAQueue) {
    LoopList list;
    list.Build(10, {100.0f}, 600.0f);
    // The copy is a different object with an equal name, so a queue keyed by the template's
    // address would not be found for it.
    UILoopViewCellTemplate other = list.loader.cellTemplate;  // another template, the same name
    UILoopViewCell* a = list.source->ReuseOrCreateCell(list.loader.cellTemplate,
                                                       UILoopViewCellLifeCycle::RecycleWhenDisappeared);
    ASSERT_TRUE(list.source->ReloadData());
    list.loader.count = 0;
    ASSERT_TRUE(list.source->ReloadData());  // every cell back in the "Cell" queue
    const size_t queued = list.source->QueuedCount();
    UILoopViewCell* b =
        list.source->ReuseOrCreateCell(other, UILoopViewCellLifeCycle::RecycleWhenDisappeared);
    // One fewer in the queue means the cell was taken from it and not made anew. Only the
    // difference matters, so the test does not depend on how many cells the view had loaded.
    EXPECT_EQ(list.source->QueuedCount(), queued - 1);
    EXPECT_EQ(b->reuseIdentifier(), "Cell");
    (void)a;
}

TEST(LoopList, DepthsFollowThePatternAndTheLeadingSpace) {
    LoopList list;
    list.Build(7, {100.0f, 50.0f, 200.0f}, 600.0f, UILoopViewDirection::Top, 30.0f);
    // These are running sums that begin with the leading space: 30 + 100 = 130, then 180 and 380.
    // Index 3 starts the pattern again with 380 + 100 = 480.
    const float ends[] = {130.0f, 180.0f, 380.0f, 480.0f, 530.0f, 730.0f, 830.0f};
    for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(list.source->GetDepth(i), ends[i]) << i;
    // One round of the pattern is 100 + 50 + 200, and the leading space is not part of it.
    EXPECT_FLOAT_EQ(list.source->LoopDepth(), 350.0f);
    // Cell 2 runs from 180 to 380, so its centre lies at 280, which is negative on y.
    EXPECT_FLOAT_EQ(list.source->GetDataLocalPosition(2).y, -(180.0f + 100.0f)) << "top lists grow down";
}

TEST(LoopList, FailuresAreLoggedAndAnswered) {
    // One capture serves all three blocks and keeps what was logged earlier, so each block looks
    // for a message text of its own.
    Log::Capture log;
    {
        LoopList list;
        list.Build(10, {100.0f}, 600.0f);
        list.source->cellLoader = nullptr;
        EXPECT_FALSE(list.source->ReloadData());
        EXPECT_FALSE(list.source->UnloadData());
        EXPECT_TRUE(log.Contains(Log::Level::Error, "DataSource can not be null!"));
        list.source->cellLoader = &list.loader;
        ASSERT_TRUE(list.source->ReloadData());
        EXPECT_EQ(list.source->GetLoadedCell<BoundCell>(-1), nullptr);
        EXPECT_EQ(list.source->GetLoadedCell<BoundCell>(10), nullptr);
        EXPECT_TRUE(log.Contains(Log::Level::Error, "Index is less than 0 or more than count of cells."));
        // Index 9 is within the count, but the window at the start loads only 0 to 7.
        EXPECT_EQ(list.source->GetLoadedCell<BoundCell>(9), nullptr) << "not loaded: none, no failure";
        struct OtherCell : UILoopViewCell {};
        EXPECT_EQ(list.source->GetLoadedCell<OtherCell>(0), nullptr);
        EXPECT_TRUE(log.Contains(Log::Level::Error, "Cell at index:0 is not type of"));
    }
    {
        // A cell the loader made itself, not through the source: it has no queue to go back to.
        LoopList list;
        list.Build(10, {100.0f}, 600.0f);
        struct Direct : IUILoopViewCellLoader {
            // A new object is made on each call and the index is ignored. As ReuseOrCreateCell is
            // never asked, no queue comes into being for these cells.
            UILoopViewCell* CellAtIndexInSource(UILoopViewCellSource& s, int32_t) override {
                GameObject* go = s.gameObject().scene().CreateObject("Loose");
                return go->AddComponent<UILoopViewCell>();
            }
            int32_t NumberOfCellsInSource(UILoopViewCellSource&) override { return 10; }
        } direct;
        list.source->cellLoader = &direct;
        // The reload below must succeed without a delegate too.
        list.source->delegate = nullptr;
        ASSERT_TRUE(list.source->ReloadData());
        // Centring on 900 would show 600 to 1200, but the list ends at 1000, so the window stops
        // at 400 to 1000. Cells 0 to 3 leave it and have no queue to return to.
        list.controller->ScrollToDepth(900.0f, 0.0f);
        EXPECT_TRUE(log.Contains(Log::Level::Error, "Queue is not existing."));
        // The missing queue is logged but does not stop the scroll: the window still moves on, and
        // cell 3, which ends exactly at 400, is no longer loaded.
        EXPECT_EQ(list.Loaded().front(), 4) << "the window at the end: 400 to 1000";
    }
    {
        LoopList list;
        list.Build(10, {100.0f}, 600.0f);
        UILoopViewCellSource* loose =
            list.app->scene().CreateObject("Loose")->AddComponent<UILoopViewCellSource>();
        // With the loader set, the reload gets past the check for a null data source and fails on
        // the size controller instead.
        loose->cellLoader = &list.loader;
        EXPECT_FALSE(loose->ReloadData());
        EXPECT_TRUE(log.Contains(Log::Level::Error, "sizeController can not be null!"));
    }
}

}  // namespace
