// One prop's button in the in-game prop bar: its picture, a count badge (a plus sign when none is
// left), and a lock with the unlock level until the player reaches it. It greys while the prop is
// switched on or locked for the shot. A press during the player's turn uses the prop, or offers
// more when none is left. Listens to the prop-count and prop-status channels for its own id.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "game/level/PropData.h"

class Button;
class GameObject;
class Image;
class Text;
struct Sprite;

class PropButton : public Component {
public:
    /// 100 move the cue ball, 101 long aiming line, 102 step back.
    int32_t id = 0;
    Image* icon = nullptr;
    /// The count badge; its parent carries the badge background.
    Text* numberText = nullptr;
    GameObject* normalGo = nullptr;
    GameObject* lockGo = nullptr;
    Text* unLockText = nullptr;
    /// Shown while the player has switched the prop on for the coming shot, so that it does not
    /// read as a prop the rules hold back (both are grey).
    GameObject* inUseGo = nullptr;
    /// Badge text colour while the prop is in use.
    Color greyColor{0.55f, 0.55f, 0.6f, 1.0f};
    /// The button's picture and the badge background; both grey while in use.
    Image* bgImage = nullptr;
    Image* tipImage = nullptr;
    /// The prop pictures for its normal and in-use looks.
    std::shared_ptr<Sprite> iconSprite;
    std::shared_ptr<Sprite> iconDisableSprite;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPropBtnClick();
    /// A prop count changed.
    void OnPropChange(int32_t propId);
    /// A prop's lock for the shot changed.
    void OnPropStatusChange(int32_t propId);

    bool IsInUse() const { return isInUse; }
    void SetIsInUse(bool inUse);
    bool IsUnlock() const { return isUnlock; }
    const PropData& Data() const { return propData; }

    static constexpr const char* plusText = "<size=+12>+</size>";
    /// The channel asset the prop manager raises a prop's step lock on.
    static constexpr const char* propStatusAsset = "PropStatusChangeChannel";

private:
    void propInit();
    void setInUse(bool inUse);

    Button* button = nullptr;
    bool isInUse = false;
    bool isUnlock = false;
    PropData propData;
    bool listening = false;
};
