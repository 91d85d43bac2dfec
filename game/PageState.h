// What the game tells its host page every 30 frames, and at once when the level, the game state or
// the screen on top changes: those, and where the balls and the power slider lie, as shares of the
// screen from its top-left corner.
// Browser tests read it (window.pocketPuzzle.state) to play with real touches. The game makes it
// only on a platform with a host page (Platform::HasHostPage).
#pragma once

#include <string>
#include <tuple>

#include "engine/core/Component.h"

class PageState : public Component {
public:
    /// Frames between reports.
    static constexpr int everyFrames = 30;
    void Update() override;
    /// The report as JSON.
    static std::string Describe();

private:
    /// What a report is sent for at once when it changes: levels, game state, top screen.
    using Key = std::tuple<int, int, int, std::string>;
    static Key Now();

    int frames = 0;
    Key last{-1, -1, -1, ""};
};
