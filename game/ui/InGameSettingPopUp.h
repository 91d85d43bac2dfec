// The pause popup over the level: resume, the sound and music switches, retry and quit. Quitting
// or retrying when a goal is already done or a life is at stake asks for confirmation first;
// otherwise it acts at once.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "game/ui/UIBase.h"

class Toggle;
class Transform;

class InGameSettingPopUp : public UIBase {
public:
    /// The panel that scales in and out.
    Transform* bgTrans = nullptr;
    Toggle* sfxToggle = nullptr;
    Toggle* musicToggle = nullptr;
    /// Whether leaving plays the scale-out (off when another popup takes its place).
    bool animHide = true;

    void OnEnter() override;
    void OnExit() override;

    void OnBackBtnClick();
    /// 0: sound effects, anything else: music.
    void OnSoundBtnClick(int32_t type);
    void OnExitBtnClick();
    void OnRetryBtnClick();
};
