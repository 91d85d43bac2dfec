// Builds the game's audio object: the sound facade and the audio manager with their channels,
// the effect and music configurations, the emitter pool, and every sound made in code. Made
// while the loading screen is up, so the sounds cost no level a frame.
#pragma once

class Scene;
class Mixer;
class AudioPlayer;

namespace AudioTemplate {
/// Creates "AudioPlayer" in `scene`, mixed through `mixer`; answers its sound facade.
AudioPlayer* Build(Scene& scene, Mixer& mixer);
}  // namespace AudioTemplate
