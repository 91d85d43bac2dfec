// The home screen's bottom tab bar: exactly one tab is selected, the highlight sits under it, and
// selecting another tab (a click, or writing CurrentToggle) tells the change callback.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"

class BottomButtonToggle;
class RectTransform;

class BottomButtonToggleGroup : public Component {
public:
    /// Index = tab number.
    std::vector<BottomButtonToggle*> toggles;
    /// The tab selected at start.
    int32_t startToggle = 0;
    /// The highlight under the selected tab.
    RectTransform* chooseTrans = nullptr;
    /// Gets the newly selected tab.
    std::function<void(int32_t)> OnToggleChangAction;

    /// Selects startToggle (clamped) without telling anyone and wires each tab's click.
    void Init();
    void OnEnable() override;

    int32_t CurrentToggle() const { return currentToggle; }
    /// Selects tab `index` as a click would; ignored when out of range or already selected.
    void SetCurrentToggle(int32_t index);

private:
    void placeChoose();
    int32_t currentToggle = 0;
};
