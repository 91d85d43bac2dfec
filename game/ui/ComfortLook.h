// Puts the player's comfort settings into effect: the interface's text size, the quiet idle of
// the window, and the switches the screens and the shot controls read. The composer calls Apply
// once the scene is built; the settings popup calls it after every change.
#pragma once

class Application;

namespace ComfortLook {
/// Larger text multiplies every label by this much (as far as it fits).
inline constexpr float largeTextScale = 1.25f;

void Apply(Application& app);
/// The game's half of "nothing moves": no shot under way and the screens built.
bool Resting();
}  // namespace ComfortLook
