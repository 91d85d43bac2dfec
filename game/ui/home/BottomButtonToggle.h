// One tab of the home screen's bottom bar: its label is white while selected and faded
// otherwise, and its icon hops up while the tab is held and drops back when it is let go. It
// follows the press state of the button on its object, so the button keeps the pointer events.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"

class Button;
class Text;
class Transform;

class BottomButtonToggle : public Component {
public:
    /// Local y of the icon at rest and at the top of its hop.
    static constexpr float restY = 20.0f;
    static constexpr float upY = 50.0f;

    /// The icon that hops.
    Transform* jumpTrans = nullptr;
    Text* nameText = nullptr;
    /// Seconds of each half of the hop.
    float duration = 0.15f;
    /// Label colour while not selected.
    Color noSelectColor{1.0f, 1.0f, 1.0f, 0.35f};
    Button* button = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool on);
    bool IsDown() const { return isDownStatus; }

private:
    void hop(float y);
    bool isOn = false;
    bool isDownStatus = false;
};
