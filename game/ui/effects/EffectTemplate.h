// Builds the level scene's table effects at scene assembly: the effect manager with one pre-warmed
// pool per named effect (the pocketing burst, the tap mark, the lost-cue badge, the target ball
// marker, the buff's flash), the target pocket marker's template, the four celebrations with the
// in-row digits, and the buff icon with its pictures and its four stage visuals. Start-up calls
// Build once; the pools and factories live on the manager's object.
#pragma once

class EffectManager;
class Scene;
class Transform;

class EffectTemplate {
public:
    /// The flash of the buff icon when it is collected and when it lands.
    static constexpr const char* BuffFlash = "buff_flash";
    /// Where the celebrations show: over the upper middle of the table, above everything on it.
    static constexpr float CelebrationHeight = 1.0f;
    static constexpr float CelebrationZ = 0.3f;

    /// Creates the awake "EffectManager" object with everything above.
    static EffectManager* Build(Scene& scene);
    /// Points the extra-cue buff's flight at the cue counter of the in-game display.
    static void ConnectCueCounter(EffectManager& effects, Transform* cueCounter);
};
