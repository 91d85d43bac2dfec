// Press feedback: the button's picture shrinks while it is held and springs back when released
// (or when the pointer slides off). It follows the button's own press state, so the button keeps
// every pointer event.
#pragma once

#include "engine/core/Component.h"

class Button;
class Transform;

class CustomUIButtonAnimation : public Component {
public:
    /// What shrinks; without one the component switches itself off.
    Transform* scaleTrans = nullptr;
    /// Seconds of each scale tween.
    float duration = 0.15f;
    float normalScale = 1.0f;
    float downScale = 0.9f;
    /// Snap back to normalScale whenever the object is enabled.
    bool enableFixScale = true;
    Button* button = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    bool IsDown() const { return isDownStatus; }
    void OnPointerDown();
    void OnPointerUp();

private:
    bool isDownStatus = false;
};
