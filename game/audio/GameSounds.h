// Every sound of the game, made in code: the recipes of the effect cues and the two music
// pieces. The audio template builds them once while the loading screen is up; the sound tool
// writes them out as WAV files.
//
// Cue names are the sound facade's field names; an array field's cues carry their grade,
// "collision_billards_0" (softest) to "collision_billards_3" (hardest).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/audio/AudioCueSO.h"

class AudioPlayer;

struct GameSounds {
    /// Samples per second of every clip.
    static constexpr int sampleRate = 44100;
    /// Grades of the graded arrays.
    static constexpr int ballGrades = 4;
    static constexpr int cushionGrades = 3;
    static constexpr int pocketGrades = 3;
    static constexpr int strikeGrades = 5;

    std::vector<std::unique_ptr<AudioCueSO>> cues;
    /// Group 0 the home piece, group 1 the in-level piece (streams).
    std::unique_ptr<AudioCueSO> music;

    /// Makes every effect and both music pieces.
    static GameSounds Make();
    /// The process's sounds, made on first use; every game built in the process shares their
    /// clips (tools and the solver build many).
    static const GameSounds& Shared();
    /// Forgets the shared sounds, so the next Shared() makes them anew (the start-up benchmark).
    static void DropShared();
    /// New cue objects (their own clip choice state) over the same clips.
    GameSounds Copy() const;
    /// The cue named `name`, or null.
    AudioCueSO* Find(const std::string& name) const;
    /// Gives every cue field of `player` its cue, and the music cue.
    void AssignTo(AudioPlayer& player) const;
    /// Writes every clip of every cue, and one pass of each music piece, as "<clip>.wav" into
    /// `folder` (which must exist); answers the files written, or an empty list after an error
    /// line on stderr.
    std::vector<std::string> WriteWavFiles(const std::string& folder) const;
    /// Every cue field name of the sound facade, arrays by their field name.
    static const std::vector<std::string>& FieldNames();
};
