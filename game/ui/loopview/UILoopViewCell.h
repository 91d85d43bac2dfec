// The base of every loop-list cell: the data index it shows while loaded, the template it was
// copied from (its reuse queue) and what happens to it when it leaves the view.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/ui/loopview/UILoopViewTypes.h"

class RectTransform;

class UILoopViewCell : public Component {
public:
    void Awake() override;

    const std::optional<int32_t>& index() const { return index_; }
    void SetIndex(std::optional<int32_t> i) { index_ = i; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    void SetReuseIdentifier(std::string id) { reuseIdentifier_ = std::move(id); }
    RectTransform* rectTransform() const { return rectTransform_; }
    UILoopViewCellLifeCycle lifeCycle() const { return lifeCycle_; }
    void SetLifeCycle(UILoopViewCellLifeCycle c) { lifeCycle_ = c; }

private:
    std::optional<int32_t> index_;
    std::string reuseIdentifier_;
    RectTransform* rectTransform_ = nullptr;
    UILoopViewCellLifeCycle lifeCycle_ = UILoopViewCellLifeCycle::RecycleWhenDisappeared;
};
