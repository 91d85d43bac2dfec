// The level-clear overlay played over the table after a win, before the level-complete screen:
// a banner over turning light rays with a burst of stars, and the stars just earned counted up
// beneath it. Owned by UIItemManager, which initialises it and forwards ShowLevelClear to it.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"

class Animator;
class Scene;
class Text;
class Transform;

class LevelClearAnimation : public Component {
public:
    /// Clip of a win without stars (the star event is locked), and its length in seconds.
    static constexpr const char* LevelClear = "LevelClear";
    static constexpr float LevelClearSeconds = 2.2f;
    /// Clip of a win that earned stars, and its length in seconds.
    static constexpr const char* LevelClearAddStar = "LevelClear_AddStar";
    static constexpr float LevelClearAddStarSeconds = 2.7f;
    /// Wait between the call and the overlay coming up, seconds.
    static constexpr float ShowDelay = 0.5f;

    Text* starText = nullptr;
    /// The star row under the banner; shown only when stars were earned.
    Transform* starTrans = nullptr;

    /// Fetches the animator and hides the overlay.
    void Init();
    /// After ShowDelay brings the overlay up for the clip's length, then hides it and calls
    /// `callback` once. `starCnt` above 0 also counts the stars up from 0.
    void ShowLevelClear(int32_t starCnt, std::function<void()> callback);
    Animator* animator() const { return anim; }

    /// The overlay under `parent` (a full-screen element) with its two clips.
    static LevelClearAnimation* Build(Scene& scene, Transform& parent);

private:
    Animator* anim = nullptr;
};
