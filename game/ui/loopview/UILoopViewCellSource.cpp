/*
 * Turns a scroll window into the run of list cells that must be live. Initialize sums the
 * repeating size pattern into start depths and centres, and ReloadData uses them to place one
 * holder per data index. After that, a scroll window becomes a first and a last index, and
 * reloadCells unloads what left before it loads what entered, so a cell can be reused within the
 * same pass. Initialize has to come before ReloadData, which fails without a controller.
 */
#include "game/ui/loopview/UILoopViewCellSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/loopview/UILoopViewController.h"

namespace {

// Returns false so that a bool method can log and leave in one statement. The message goes in as
// an argument, so braces inside it are not read as format fields.
bool fail(const char* message) {
    Log::Error("{}", message);
    return false;
}

}  // namespace

void UILoopViewCellSource::Initialize(UILoopViewController* c) {
    controller = c;
    initializeLoopDepth();
}

// An empty pattern or a missing controller leaves the earlier values as they were. The leading
// space is kept apart and added by locate. For a Top list with sizes 100 and 50 and no cross
// offset, the starts are 0 and 100, the centres lie at y -50 and -125, and loopDepth is 150.
void UILoopViewCellSource::initializeLoopDepth() {
    if (!controller || loopSizeList.empty()) return;
    const UILoopViewDirection dir = controller->Direction();
    const glm::vec2 d = UILoopViewGrowth(dir);
    switch (dir) {
        case UILoopViewDirection::Left:
            spaceDepth = _spacing.left;
            break;
        case UILoopViewDirection::Top:
            spaceDepth = _spacing.top;
            break;
        case UILoopViewDirection::Right:
            spaceDepth = _spacing.right;
            break;
        case UILoopViewDirection::Bottom:
            spaceDepth = _spacing.bottom;
            break;
    }
    loopLocationList.clear();
    float sum = 0.0f;
    for (const UILoopViewCellLocation& entry : loopSizeList) {
        loopLocationList.push_back({sum, d * (sum + entry.depth * 0.5f) + entry.position});
        sum += entry.depth;
    }
    loopDepth = sum;
}

// Splits the index into a place in the pattern and the full rounds before it. With sizes 100 and
// 50 and a leading space of 10, index 3 gives k = 1 and r = 1, so base is 160 and the cell starts
// at depth 260. The index must not be negative, since % could then give a negative k.
UILoopViewCellLocation UILoopViewCellSource::locate(int32_t index) const {
    const int32_t n = static_cast<int32_t>(loopLocationList.size());
    if (n == 0 || !controller) return {};
    const int32_t k = index % n, r = index / n;
    const float base = loopDepth * static_cast<float>(r) + spaceDepth;
    const glm::vec2 d = UILoopViewGrowth(controller->Direction());
    return {base + loopLocationList[k].depth, d * base + loopLocationList[k].position};
}

// Adds the cell's own length to its start from locate. Index -1 gives just the leading space, so
// passing count - 1 also works for an empty list.
float UILoopViewCellSource::GetDepth(int32_t index) const {
    const int32_t n = static_cast<int32_t>(loopSizeList.size());
    if (n == 0 || index < 0) return spaceDepth;
    return locate(index).depth + loopSizeList[index % n].depth;
}

glm::vec2 UILoopViewCellSource::GetDataLocalPosition(int32_t index) {
    // Derives the pattern again first, so a change to loopSizeList or _spacing since Initialize
    // counts here.
    initializeLoopDepth();
    return locate(index).position;
}

// Finds the first pattern entry that starts beyond the depth, which is one past the cell holding
// it; a bias of -1 steps back to that cell, and 0 keeps one cell ahead. With sizes 100 and 50 and
// a leading space of 10, depth 270 gives r = 1 and e = 110; no start exceeds 110, so k stays 2 and
// the index is 4, or 3 with the bias.
int32_t UILoopViewCellSource::findIndexOfCellAtPosition(float depth, int32_t bias) const {
    const int32_t n = static_cast<int32_t>(loopLocationList.size());
    const int32_t count = CellCount();
    if (n == 0 || count == 0 || loopDepth <= 0.0f) return 0;
    const float r = std::floor((depth - spaceDepth) / loopDepth);
    const float e = depth - spaceDepth - loopDepth * r;
    int32_t k = n;
    for (int32_t i = 0; i < n; ++i)
        if (loopLocationList[i].depth > e) {
            k = i;
            break;
        }
    // The round can be far out of range for a depth far past the end: clamp in floating point.
    const double index = double(bias) + double(r) * n + k;
    return static_cast<int32_t>(std::clamp(index, 0.0, double(count - 1)));
}

// Flips the sign for Top and Right, where the list runs towards negative coordinates, so that
// depth grows away from the start edge in all four directions.
float UILoopViewCellSource::axisDepth(glm::vec2 p) const {
    switch (controller ? controller->Direction() : UILoopViewDirection::Top) {
        case UILoopViewDirection::Left:
            return p.x;
        case UILoopViewDirection::Top:
            return -p.y;
        case UILoopViewDirection::Right:
            return -p.x;
        case UILoopViewDirection::Bottom:
        default:
            return p.y;
    }
}

bool UILoopViewCellSource::ReloadData() {
    if (!cellLoader) return fail("DataSource can not be null!");
    if (!controller) return fail("sizeController can not be null!");
    const int32_t n = std::max(0, cellLoader->NumberOfCellsInSource(*this));
    // Unloading has to precede assign: unloadCell reads _holders by index, and _loadedHolders
    // keeps pointers into it that a reallocation would leave dangling.
    unloadAllCells();
    _holders.assign(static_cast<size_t>(n), {});
    for (int32_t i = 0; i < n; ++i) {
        const UILoopViewCellLocation at = locate(i);
        _holders[static_cast<size_t>(i)].location = at;
    }
    OnScrollPositionChanged(controller->GetCurrrntRange());
    return true;
}

bool UILoopViewCellSource::UnloadData() {
    if (!cellLoader) return fail("DataSource can not be null!");
    unloadAllCells();
    _holders.clear();
    return true;
}

void UILoopViewCellSource::OnScrollPositionChanged(const VectorRange& range) {
    if (!controller || _holders.empty()) return;
    const float start = axisDepth(range.startPosition), end = axisDepth(range.endPosition);
    reloadCells(findIndexOfCellAtPosition(start, -1), findIndexOfCellAtPosition(end, 0));
}

// Both ends are inclusive and must be valid indices of _holders. The indices to drop are collected
// first, because erasing from the map inside the range loop would invalidate its iterator.
void UILoopViewCellSource::reloadCells(int32_t from, int32_t to) {
    _swapper.clear();
    for (const auto& [index, holder] : _loadedHolders) {
        if (index >= from && index <= to) continue;
        if (holder->loadedCell &&
            holder->loadedCell->lifeCycle() == UILoopViewCellLifeCycle::RecycleWhenReloaded)
            continue;
        _swapper.push_back(index);
    }
    for (int32_t index : _swapper) {
        unloadCell(index);
        _loadedHolders.erase(index);
    }
    for (int32_t i = from; i <= to; ++i) {
        // Indices that are already live pass through here too, and loadCell returns at once for
        // them. An index whose loader gave null stays in the map without a cell, so it is tried
        // again on the next pass while in range, and readers of the map check loadedCell.
        _loadedHolders[i] = &_holders[static_cast<size_t>(i)];
        loadCell(i);
    }
}

void UILoopViewCellSource::loadCell(int32_t index) {
    UILoopViewCellHandler& holder = _holders[static_cast<size_t>(index)];
    if (holder.loadedCell) return;
    UILoopViewCell* cell = cellLoader ? cellLoader->CellAtIndexInSource(*this, index) : nullptr;
    if (!cell) return;
    Transform& t = cell->transform();
    // A reused cell may still carry its old parent and place, so both are set anew before it is
    // activated.
    t.SetParent(&transform(), false);
    t.SetLocalScale(glm::vec3(1.0f));
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (RectTransform* r = cell->rectTransform()) {
        r->anchorMin = r->anchorMax = glm::vec2(0.5f);
    }
    t.SetLocalPosition({holder.location.position.x, holder.location.position.y, 0.0f});
    cell->gameObject().SetActive(true);
    cell->SetIndex(index);
    holder.loadedCell = cell;
    if (delegate) delegate->CellAtIndexInSourceWillAppear(*this, index);
}

void UILoopViewCellSource::unloadCell(int32_t index) {
    UILoopViewCellHandler& holder = _holders[static_cast<size_t>(index)];
    UILoopViewCell* cell = holder.loadedCell;
    if (!cell) return;
    // Told while the holder still has the cell, so the delegate can fetch it through
    // GetLoadedCell; loadCell likewise stores the cell before its own call.
    if (delegate) delegate->CellAtIndexInSourceDidDisappear(*this, index);
    cell->SetIndex(std::nullopt);
    holder.loadedCell = nullptr;
    const UILoopViewCellLifeCycle life = cell->lifeCycle();
    if (life == UILoopViewCellLifeCycle::DestroyWhenDisappeared) {
        gameObject().scene().Destroy(&cell->gameObject());
        return;
    }
    auto queue = _reusableCellQueues.find(cell->reuseIdentifier());
    if (queue == _reusableCellQueues.end()) {
        // A cell that did not come from ReuseOrCreateCell has no queue to wait in.
        fail("Queue is not existing.");
        gameObject().scene().Destroy(&cell->gameObject());
        return;
    }
    queue->second.push_back(cell);
    cell->gameObject().SetActive(false);
    if (controller && controller->CellPool())
        cell->transform().SetParent(&controller->CellPool()->transform(), false);
}

void UILoopViewCellSource::unloadAllCells() {
    // unloadCell leaves the map alone, so it can be walked here and cleared afterwards.
    // RecycleWhenReloaded cells are not spared, unlike in reloadCells.
    for (const auto& [index, holder] : _loadedHolders) unloadCell(index);
    _loadedHolders.clear();
}

UILoopViewCell* UILoopViewCellSource::ReuseOrCreateCell(const UILoopViewCellTemplate& tmpl,
                                                        UILoopViewCellLifeCycle lifeCycle) {
    if (lifeCycle != UILoopViewCellLifeCycle::DestroyWhenDisappeared) {
        // The lookup creates a missing queue, which lets unloadCell find one later for the cell
        // built below.
        auto& queue = _reusableCellQueues[tmpl.name];
        if (!queue.empty()) {
            UILoopViewCell* cell = queue.front();
            queue.pop_front();
            return cell;
        }
    }
    if (!tmpl.build) return nullptr;
    GameObject* go = gameObject().scene().Instantiate(tmpl.build, &transform());
    UILoopViewCell* cell = go ? go->GetComponent<UILoopViewCell>() : nullptr;
    if (!cell) {
        Log::Error("Template {} has no UILoopViewCell", tmpl.name);
        if (go) gameObject().scene().Destroy(go);
        return nullptr;
    }
    cell->SetReuseIdentifier(tmpl.name);
    cell->SetLifeCycle(lifeCycle);
    return cell;
}

UILoopViewCell* UILoopViewCellSource::GetLoadedCell(int32_t index,
                                                    const std::function<bool(UILoopViewCell*)>& isType,
                                                    const char* typeName) {
    if (index < 0 || index >= CellCount()) {
        fail("Index is less than 0 or more than count of cells.");
        return nullptr;
    }
    UILoopViewCell* cell = _holders[static_cast<size_t>(index)].loadedCell;
    if (!cell) return nullptr;
    if (!isType(cell)) {
        Log::Error("Cell at index:{} is not type of {}", index, typeName);
        return nullptr;
    }
    return cell;
}

std::vector<UILoopViewCell*> UILoopViewCellSource::GetAllLoadedCells() const {
    std::vector<UILoopViewCell*> out;
    for (const auto& [index, holder] : _loadedHolders)
        if (holder->loadedCell) out.push_back(holder->loadedCell);
    return out;
}

// Repeats the appear call with no disappear call before it, so a delegate must cope with several
// in a row for one index.
void UILoopViewCellSource::RefreshAllLoadedCells() {
    if (!delegate) return;
    for (const auto& [index, holder] : _loadedHolders)
        if (holder->loadedCell) delegate->CellAtIndexInSourceWillAppear(*this, index);
}

void UILoopViewCellSource::RefreshAllLoadedCellsExceptIndex(int32_t except) {
    if (!delegate) return;
    for (const auto& [index, holder] : _loadedHolders)
        if (index != except && holder->loadedCell) delegate->CellAtIndexInSourceWillAppear(*this, index);
}

void UILoopViewCellSource::DestroyCachedReusableCells() {
    for (auto& [name, queue] : _reusableCellQueues) {
        for (UILoopViewCell* cell : queue) gameObject().scene().Destroy(&cell->gameObject());
        // Only the contents go: the entry stays, so a loaded cell still finds its queue when it is
        // unloaded later.
        queue.clear();
    }
}

size_t UILoopViewCellSource::QueuedCount() const {
    size_t n = 0;
    for (const auto& [name, queue] : _reusableCellQueues) n += queue.size();
    return n;
}
