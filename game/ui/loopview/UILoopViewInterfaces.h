// What a loop list's user supplies: the loader that counts the data and hands out cells, and the
// delegate told when a cell comes into view (bind the data) and when it leaves (release it).
#pragma once

#include <cstdint>

class UILoopViewCell;
class UILoopViewCellSource;

class IUILoopViewCellLoader {
public:
    virtual ~IUILoopViewCellLoader() = default;
    /// The cell to show at `index`, normally through source.ReuseOrCreateCell.
    virtual UILoopViewCell* CellAtIndexInSource(UILoopViewCellSource& source, int32_t index) = 0;
    virtual int32_t NumberOfCellsInSource(UILoopViewCellSource& source) = 0;
};

class IUILoopViewDelegate {
public:
    virtual ~IUILoopViewDelegate() = default;
    virtual void CellAtIndexInSourceWillAppear(UILoopViewCellSource& source, int32_t index) = 0;
    virtual void CellAtIndexInSourceDidDisappear(UILoopViewCellSource& source, int32_t index) = 0;
};
