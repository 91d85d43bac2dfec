// The sounds made in code: every cue field of the sound facade gets a cue, every clip is audible,
// unclipped (peak at most -1 dBFS) and free of offset, harder grades are louder, and the music
// pieces run on across their loop point without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/audio/AudioPlayer.h"
#include "game/audio/GameSounds.h"

namespace {

struct Level {
    float peakDb = -999.0f;
    float rmsDb = -999.0f;
    float mean = 0.0f;
};

Level Measure(const std::vector<float>& s) {
    double sum = 0.0, squares = 0.0;
    float peak = 0.0f;
    for (float v : s) {
        sum += v;
        squares += static_cast<double>(v) * v;
        peak = std::max(peak, std::fabs(v));
    }
    Level l;
    if (s.empty()) return l;
    l.peakDb = peak > 0.0f ? 20.0f * std::log10(peak) : -999.0f;
    const double rms = std::sqrt(squares / static_cast<double>(s.size()));
    l.rmsDb = rms > 0.0 ? static_cast<float>(20.0 * std::log10(rms)) : -999.0f;
    l.mean = static_cast<float>(sum / static_cast<double>(s.size()));
    return l;
}

std::vector<float> Rendered(const AudioClip& clip, int64_t start, int64_t frames) {
    std::vector<float> out(static_cast<size_t>(frames));
    clip.Render(start, out.data(), static_cast<int>(frames));
    return out;
}

}  // namespace

TEST(GameSoundsTest, EveryCueFieldIsFilled) {
    const GameSounds& sounds = GameSounds::Shared();
    AudioPlayer player;
    sounds.AssignTo(player);
    for (AudioCueSO* cue :
         {player.button_click, player.popup_open, player.popup_close, player.game_complete, player.game_fail,
          player.little_rotate, player.coin_get, player.star_fly_end, player.tour_fly_end, player.heart_get,
          player.click_billard, player.cue_billard_put_down})
        EXPECT_NE(cue, nullptr);
    EXPECT_EQ(player.collision_billards.size(), static_cast<size_t>(GameSounds::ballGrades));
    EXPECT_GE(player.collision_billards.size(), 3u);
    EXPECT_EQ(player.cue_strikes.size(), static_cast<size_t>(GameSounds::strikeGrades));
    EXPECT_EQ(player.collision_tables.size(), static_cast<size_t>(GameSounds::cushionGrades));
    EXPECT_EQ(player.pocketeds.size(), static_cast<size_t>(GameSounds::pocketGrades));
    ASSERT_NE(player.musicAudioCue, nullptr);
    EXPECT_EQ(player.musicAudioCue->_audioClipGroups.size(), 2u);
    // Ball clicks come in variants that are not repeated back to back.
    const AudioClipsGroup& clicks = player.collision_billards[0]->_audioClipGroups.at(0);
    EXPECT_GE(clicks.audioClips.size(), 2u);
    EXPECT_EQ(clicks.sequenceMode, SequenceMode::RandomNoImmediateRepeat);
    for (const std::string& name : GameSounds::FieldNames()) EXPECT_FALSE(name.empty());
}

TEST(GameSoundsTest, EveryClipIsAudibleUnclippedAndCentred) {
    for (const auto& cue : GameSounds::Shared().cues) {
        for (const AudioClipsGroup& group : cue->_audioClipGroups) {
            for (const AudioClipRef& clip : group.audioClips) {
                SCOPED_TRACE(clip->name);
                ASSERT_FALSE(clip->IsStream());
                EXPECT_GT(clip->length(), 0.02f);
                EXPECT_LT(clip->length(), 3.0f);
                const Level l = Measure(clip->samples);
                EXPECT_LE(l.peakDb, -1.0f);
                EXPECT_GT(l.peakDb, -30.0f);
                EXPECT_GT(l.rmsDb, -50.0f);
                EXPECT_LT(std::fabs(l.mean), 1e-3f);
                // No clip starts or ends on a step.
                EXPECT_LT(std::fabs(clip->samples.front()), 1e-3f);
                EXPECT_LT(std::fabs(clip->samples.back()), 1e-3f);
            }
        }
    }
}

TEST(GameSoundsTest, HarderHitsSoundLouder) {
    const GameSounds& sounds = GameSounds::Shared();
    for (const char* field : {"collision_billards", "collision_tables", "pocketeds", "cue_strikes"}) {
        SCOPED_TRACE(field);
        float last = -999.0f;
        for (int g = 0;; ++g) {
            AudioCueSO* cue = sounds.Find(std::string(field) + "_" + std::to_string(g));
            if (!cue) break;
            const Level l = Measure(cue->_audioClipGroups.at(0).audioClips.at(0)->samples);
            EXPECT_GT(l.rmsDb, last + 2.0f) << "grade " << g;
            last = l.rmsDb;
        }
    }
}

TEST(GameSoundsTest, MusicLoopsWithoutASeam) {
    const GameSounds& sounds = GameSounds::Shared();
    for (const AudioClipsGroup& group : sounds.music->_audioClipGroups) {
        const AudioClip& piece = *group.audioClips.at(0);
        SCOPED_TRACE(piece.name);
        ASSERT_TRUE(piece.IsStream());
        EXPECT_GT(piece.length(), 60.0f);
        const int64_t L = piece.frames(), span = piece.sampleRate;  // one second either side
        // Across the loop point the stream is the piece's end running into its start.
        const std::vector<float> across = Rendered(piece, L - span, 2 * span);
        const std::vector<float> end = Rendered(piece, L - span, span);
        const std::vector<float> start = Rendered(piece, 0, span);
        const std::vector<float> again = Rendered(piece, L, span);
        EXPECT_EQ(start, again);
        for (int64_t i = 0; i < span; ++i) {
            ASSERT_FLOAT_EQ(across[static_cast<size_t>(i)], end[static_cast<size_t>(i)]);
            ASSERT_FLOAT_EQ(across[static_cast<size_t>(span + i)], start[static_cast<size_t>(i)]);
        }
        // No click: the step over the loop point is no larger than the steps around it.
        float largest = 0.0f;
        for (size_t i = 1; i < across.size(); ++i)
            if (i != static_cast<size_t>(span))
                largest = std::max(largest, std::fabs(across[i] - across[i - 1]));
        EXPECT_LE(std::fabs(across[static_cast<size_t>(span)] - across[static_cast<size_t>(span) - 1]),
                  largest);
        // The piece is heard at the loop point (a note rings over it) and stays under the ceiling.
        const Level l = Measure(across);
        EXPECT_GT(l.rmsDb, -45.0f);
        EXPECT_LE(l.peakDb, -1.0f);
    }
}
