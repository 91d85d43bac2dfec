// The settings popup of the home screen: the sound and music switches, the support mail, the store
// rating and back. Opened by the home screen's settings button.
#pragma once

#include <cstdint>

#include "game/ui/UIBase.h"

class Scene;
class SoundToggle;
class Transform;

class SettingPopUp : public UIBase {
public:
    Transform* bgTrans = nullptr;
    SoundToggle* sfxToggle = nullptr;
    SoundToggle* musicToggle = nullptr;

    void OnEnter() override;
    void OnExit() override;
    void OnBackBtnClick();
    /// 0 flips the sound effects, anything else the music; stored at once.
    void OnSoundBtnClick(int32_t type);
    void OnContactBtnClick();
    void OnRateBtnClick();

    static SettingPopUp* Build(Scene& scene, Transform& canvas);
};
