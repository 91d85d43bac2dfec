// The loading screen of start-up: a bar over a splash that stays up at least 2.4 s while the
// game's scene is built behind it and the level controller prepares the first table. It runs
// once per launch and removes itself when the home screen (or the first level) is ready.
#pragma once

#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class CanvasGroup;
class Image;
class Scene;
class Text;

class PreLoading : public Component {
public:
    /// The shortest time the screen stays up, seconds.
    static constexpr float minTime = 2.4f;

    /// The visible bar; it grows with `value`.
    Image* slider = nullptr;
    /// The bar's value, 0 to 1.
    float value = 0.0f;
    /// Length of the full bar, canvas units.
    static constexpr float barWidth = 800.0f;
    Text* percentText = nullptr;
    /// The whole loading screen, faded out at the end.
    CanvasGroup* group = nullptr;
    /// Switched on one per frame before the scene is built.
    std::vector<GameObject*> activeGos;
    /// Builds the game's scene; false stops the start-up (the error is logged by it).
    std::function<bool()> loadMainScene;
    /// Real seconds (Time::realtimeSinceStartup) since which the player has seen this screen when
    /// that was before the game's first frame (the page shows its picture while the game loads);
    /// NaN when the game's first frame is the first sight of it. The minimum counts from then.
    double shownSince = std::numeric_limits<double>::quiet_NaN();
    /// Real seconds since start when the visible progress began; -1 until then (with `begun`
    /// false: a picture seen before the clock's start gives a time below zero).
    float startTime = -1.0f;
    bool begun = false;
    /// Progress actually made, 0 to 1.
    float realProg = 0.0f;
    /// Real seconds since start when the loading work (scene and first preparation) finished; -1 before.
    double loadDoneTime = -1.0;

    void Start() override;
    void Update() override;

    /// The bar for `elapsed` seconds since the start with real progress `real`, given the bar now.
    static float BarValue(float elapsed, float real, float current);

    /// Builds the loading screen on its own canvas over everything.
    static PreLoading* Build(Scene& scene);

private:
    Routine load();
    RoutineHandle loadHandle;
};
