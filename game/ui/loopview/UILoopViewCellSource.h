// One section of a loop list under the scroll content: it lays its cells along the scroll axis by
// a repeating size pattern, loads the cells of the visible range through its loader and unloads
// the others into reuse queues (or destroys them). A failed call logs its reason as an error and
// answers false or null: "DataSource can not be null!", "sizeController can not be null!",
// "Queue is not existing.", "Index is less than 0 or more than count of cells.",
// "Cell at index:N is not type of T".
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "game/ui/loopview/UILoopViewCell.h"
#include "game/ui/loopview/UILoopViewInterfaces.h"
#include "game/ui/loopview/UILoopViewTypes.h"

class UILoopViewController;

/// A cell template: its name is the reuse identifier; `build` makes a copy under a parent.
struct UILoopViewCellTemplate {
    std::string name;
    Template build;
};

class UILoopViewCellSource : public Component {
public:
    UILoopViewSpacing _spacing;
    /// The size pattern: depth = a cell's length along the axis, position = its cross offset.
    std::vector<UILoopViewCellLocation> loopSizeList;
    IUILoopViewCellLoader* cellLoader = nullptr;
    IUILoopViewDelegate* delegate = nullptr;

    /// Takes the controller and derives the pattern's locations.
    void Initialize(UILoopViewController* controller);
    /// Rebuilds the holders from the loader's count and loads the current range.
    bool ReloadData();
    /// Unloads every cell and forgets the holders.
    bool UnloadData();
    /// Unloads the cells outside `range` (a window of the controller) and loads those inside.
    void OnScrollPositionChanged(const VectorRange& range);

    /// A queued cell of `tmpl` (any life cycle but DestroyWhenDisappeared), else a new copy.
    UILoopViewCell* ReuseOrCreateCell(const UILoopViewCellTemplate& tmpl, UILoopViewCellLifeCycle lifeCycle);
    template <class T>
    T* ReuseOrCreateCell(const UILoopViewCellTemplate& tmpl, UILoopViewCellLifeCycle lifeCycle) {
        UILoopViewCell* cell = ReuseOrCreateCell(tmpl, lifeCycle);
        return cell ? dynamic_cast<T*>(cell) : nullptr;
    }
    /// The loaded cell at `index`; null when not loaded, out of range or not a T (the last two
    /// log their failure).
    UILoopViewCell* GetLoadedCell(int32_t index, const std::function<bool(UILoopViewCell*)>& isType,
                                  const char* typeName);
    template <class T>
    T* GetLoadedCell(int32_t index) {
        return static_cast<T*>(GetLoadedCell(
            index, [](UILoopViewCell* c) { return dynamic_cast<T*>(c) != nullptr; }, typeid(T).name()));
    }
    std::vector<UILoopViewCell*> GetAllLoadedCells() const;
    void RefreshAllLoadedCells();
    void RefreshAllLoadedCellsExceptIndex(int32_t index);
    void DestroyCachedReusableCells();
    /// Where cell `index` ends, from the start edge.
    float GetDepth(int32_t index) const;
    /// The centre of cell `index` in this source's space.
    glm::vec2 GetDataLocalPosition(int32_t index);

    float LoopDepth() const { return loopDepth; }
    int32_t CellCount() const { return static_cast<int32_t>(_holders.size()); }
    size_t LoadedCount() const { return _loadedHolders.size(); }
    /// Cells waiting in every reuse queue.
    size_t QueuedCount() const;
    UILoopViewController* sizeController() const { return controller; }

private:
    void initializeLoopDepth();
    UILoopViewCellLocation locate(int32_t index) const;
    int32_t findIndexOfCellAtPosition(float depth, int32_t bias) const;
    void reloadCells(int32_t from, int32_t to);
    void loadCell(int32_t index);
    void unloadCell(int32_t index);
    void unloadAllCells();
    float axisDepth(glm::vec2 p) const;

    std::vector<UILoopViewCellHandler> _holders;
    std::map<std::string, std::deque<UILoopViewCell*>> _reusableCellQueues;
    std::map<int32_t, UILoopViewCellHandler*> _loadedHolders;
    std::vector<int32_t> _swapper;
    UILoopViewController* controller = nullptr;
    std::vector<UILoopViewCellLocation> loopLocationList;
    float loopDepth = 0.0f;
    float spaceDepth = 0.0f;
};
