/*
 * Clicks and calls from code meet in set(), which updates the graphic, stores the state, has the
 * group turn its other toggles off and then runs the listeners.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

void Toggle::Awake() {
    Selectable::Awake();
    if (graphic) graphic->SetEnabled(on);
}

void Toggle::OnDestroy() { SetGroup(nullptr); }

void Toggle::SetIsOn(bool value) { set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { set(value, false); }

void Toggle::SetGroup(ToggleGroup* g) {
    if (toggleGroup) toggleGroup->Unregister(this);
    toggleGroup = g;
    if (g) {
        g->Register(this);
        if (on) g->NotifyOn(this);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // In a group that must keep one on, clicking the one that is on changes nothing.
    if (on && toggleGroup && !toggleGroup->allowSwitchOff) return;
    SetIsOn(!on);
}

void Toggle::set(bool value, bool notify) {
    if (graphic) graphic->SetEnabled(value);
    if (value == on) return;
    // Stored before the group is told, so listeners of the toggles it turns off already see this
    // one on; they run before its own.
    on = value;
    if (on && toggleGroup) toggleGroup->NotifyOn(this);
    if (notify) onValueChanged.Invoke(on);
}

void ToggleGroup::Register(Toggle* t) {
    if (std::find(members.begin(), members.end(), t) == members.end()) members.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) { std::erase(members, t); }

void ToggleGroup::NotifyOn(Toggle* t) {
    // Walks a copy, since listeners run by SetIsOn may change the members. Turning off does not
    // come back here: set() notifies the group only for on.
    for (Toggle* other : std::vector<Toggle*>(members))
        if (other != t && other->isOn()) other->SetIsOn(false);
}

bool ToggleGroup::AnyOn() const {
    return std::any_of(members.begin(), members.end(), [](Toggle* t) { return t->isOn(); });
}
