// The two music pieces: a relaxed electric-piano tune for the home screen and a calm plucked
// piece for play. Each is a score of notes that a stream renders as it plays: a note's sound is
// made the first time it is needed and kept, and a note ringing past the loop point sounds again
// at the loop's start, so the loop has no seam. Nothing is rendered at start-up.
#pragma once

#include "engine/audio/AudioClip.h"

namespace MusicPieces {
/// The home screen's piece, about 83 s before it repeats.
AudioClipRef Home(int sampleRate);
/// The level's piece, 96 s before it repeats.
AudioClipRef Level(int sampleRate);
}  // namespace MusicPieces
