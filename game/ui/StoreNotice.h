// One line across the top of the screen about the player's saved progress: that a damaged
// progress file was restored from its last good copy (or that no copy was sound and the game
// starts over), and, for as long as it lasts, that progress cannot be saved (a read-only or full
// data folder). Built once over every screen by BuildGame; it asks the store twice a second and
// has the store try its refused writes again.
#pragma once

#include <string>

#include "engine/core/Component.h"

class Scene;
class Text;
class Transform;

class StoreNotice : public Component {
public:
    static constexpr const char* restoredText =
        "Your progress file was damaged: restored from the last good copy.";
    static constexpr const char* freshText =
        "Your progress file was damaged and no good copy was found: starting over.";
    static constexpr const char* cannotSaveText = "Progress cannot be saved";
    /// Seconds a recovery line stays up.
    static constexpr float recoverySeconds = 8.0f;
    /// Seconds between two looks at the store.
    static constexpr float checkSeconds = 0.5f;

    /// Drawn over every other layer (the loading screen's is 1000).
    static constexpr int sortingOrder = 1100;

    /// Builds the notice (hidden) on its own canvas.
    static StoreNotice* Build(Scene& scene);

    /// The line shown now, or empty when hidden.
    const std::string& Shown() const { return shown; }
    /// The band that carries the line.
    GameObject* Bar() const { return bar; }

    void Start() override;
    void Update() override;

private:
    void show(const std::string& line);

    /// Heights of the band in canvas units.
    static constexpr float oneLine = 76.0f;
    static constexpr float twoLines = 140.0f;
    std::string wanted() const;

    Text* label = nullptr;
    GameObject* bar = nullptr;
    std::string shown;
    std::string recoveryLine;
    float recoveryLeft = 0.0f;
    float sinceCheck = 0.0f;
};
