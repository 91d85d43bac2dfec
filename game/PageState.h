// What the game tells its host page twice a second: the level and game state, the screen on top,
// and where the balls and the power slider lie, as shares of the screen from its top-left corner.
// Browser tests read it (window.pocketPuzzle.state) to play with real touches; other platforms
// ignore it.
#pragma once

#include <string>

#include "engine/core/Component.h"

class PageState : public Component {
public:
    /// Frames between reports.
    static constexpr int everyFrames = 30;
    void Update() override;
    /// The report as JSON.
    static std::string Describe();

private:
    int frames = 0;
};
