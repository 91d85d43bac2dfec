// An on/off switch: a click flips it (within a ToggleGroup, turns it on and the others off), the
// `graphic` (a check mark) shows while on, and onValueChanged reports every change.
#pragma once

#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Graphic* graphic = nullptr;
    UIEvent<bool> onValueChanged;

    void Awake() override;
    void OnDestroy() override;

    bool isOn() const { return on; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    void SetGroup(ToggleGroup* g);
    ToggleGroup* group() const { return toggleGroup; }

    void OnPointerClick(PointerEventData& e) override;

private:
    void set(bool value, bool notify);
    bool on = false;
    ToggleGroup* toggleGroup = nullptr;
};

/// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    /// Turns the others off when `t` turned on.
    void NotifyOn(Toggle* t);
    bool AnyOn() const;
    const std::vector<Toggle*>& toggles() const { return members; }

private:
    std::vector<Toggle*> members;
};
