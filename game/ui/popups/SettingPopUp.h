// The settings popup of the home screen: the sound and music switches, the comfort switches
// (ball marks, left-handed controls, precise aim, larger text, battery saver), the support mail,
// the store rating and back. Opened by the home screen's settings button.
#pragma once

#include <array>
#include <cstdint>

#include "game/progress/ComfortSetting.h"
#include "game/ui/UIBase.h"

class Scene;
class SoundToggle;
class Transform;

class SettingPopUp : public UIBase {
public:
    Transform* bgTrans = nullptr;
    SoundToggle* sfxToggle = nullptr;
    SoundToggle* musicToggle = nullptr;
    /// One switch per comfort setting, in the order of `comfortSettings`.
    std::array<SoundToggle*, comfortSettings.size()> comfortToggles{};

    void OnEnter() override;
    void OnExit() override;
    void OnBackBtnClick();
    /// 0 flips the sound effects, anything else the music; stored at once.
    void OnSoundBtnClick(int32_t type);
    /// Flips a comfort setting: stored, logged to analytics and put into effect at once.
    void OnComfortBtnClick(ComfortSetting setting);
    void OnContactBtnClick();
    void OnRateBtnClick();

    static SettingPopUp* Build(Scene& scene, Transform& canvas);
};
