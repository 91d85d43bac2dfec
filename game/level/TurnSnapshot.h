// The whole state of an attempt at the start of a turn, kept in memory and put back in place: every
// ball's pose, body and motion state and contacts, the ball controller's lists and pools, the rules'
// step bookkeeping, the cue, the buff on the table, the game's random sources, the physics world's
// membership and touching pairs, and the frame clocks. A player that tries many shots from where
// the balls lie (the solver, the player model) plays one, puts the turn back and plays the next in
// the same game, instead of a fresh game or a process per shot; the shot plays bit for bit as it
// would have from the turn itself.
//
// Only what play reads is kept: routines and tweens started after the capture are stopped (a
// sound still playing finishes on its own), and the progress store and the screens are left as
// they are.
#pragma once

#include <memory>
#include <string>

class Application;

class TurnSnapshot {
public:
    TurnSnapshot();
    ~TurnSnapshot();
    TurnSnapshot(const TurnSnapshot&) = delete;
    TurnSnapshot& operator=(const TurnSnapshot&) = delete;

    /// Saves the attempt running in `app` as it stands; false with `error` outside an attempt (no
    /// level controller, ball controller or cue).
    bool Capture(Application& app, std::string& error);
    /// Puts the attempt back as captured, in the same application; false with `error` when the
    /// game no longer matches the capture (the snapshot must not be used then).
    bool Restore(std::string& error);
    bool Captured() const { return state != nullptr; }

private:
    struct State;
    std::unique_ptr<State> state;
};
