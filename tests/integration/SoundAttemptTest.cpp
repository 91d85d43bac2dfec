// The sounds of an attempt played headless through the game as built for play: the strike, a
// ball-ball hit, a cushion, the pot and the win ask for their cues in order, each graded within
// its range; and the real sound device, recording through OpenAL Soft's wave-file back
// end, mixes an audible, unclipped strike.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Application.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "game/audio/AudioPlayer.h"
#include "game/balls/Billard.h"
#include "game/level/GameManager.h"
#include "game/level/LevelData.h"
#include "game/level/ShotPlayer.h"
#include "game/table/PocketTrigger.h"
#include "game/table/Table.h"
#include "tests/fixtures/HeadlessGame.h"
#include "tests/support/ShotAims.h"

namespace {

// Table 1: side pocket 2 at (0.52, 0, 0).
constexpr int kRightSide = 2;

LevelData OneGoalLevel() {
    LevelData level;
    level.id = 20;
    level.tableId = 1;
    level.cueNumber = 3;
    level.goalType = GoalType::Normal;
    level.firstGoalPocketId = -1;
    level.cueBillardData = Ball(0, {0.0f, 0.0f, 0.3f});
    BillardGroupData g;
    g.initDatas = {Ball(1, {0.3f, 0.0f, 0.0f})};
    level.goalGroupDatas.push_back(g);
    return level;
}

// The graded cue name "field_k" and the grade the facade should have picked for `intensity`.
struct Grading {
    const char* field;
    float factor;
    int grades;
};
constexpr Grading gradings[] = {{"cue_strikes_", 0.0f, 5},
                                {"collision_billards_", 1.5f, 4},
                                {"collision_tables_", 0.75f, 3},
                                {"pocketeds_", 1.5f, 3}};

}  // namespace

TEST(SoundAttemptTest, AnAttemptAsksForItsSoundsInOrderAndInRange) {
    ShotPlayer player;
    const LevelData level = OneGoalLevel();
    std::string error;
    ASSERT_TRUE(player.Start(level, error)) << error;
    AudioPlayer* audio = AudioPlayer::Instance();
    ASSERT_NE(audio, nullptr);

    // One cut shot: the goal ball runs into the right side pocket while the cue ball glances off
    // it down the table into the far cushion.
    ZELQ::Billard* goal = NumberedBall(1);
    ASSERT_NE(goal, nullptr);
    const glm::vec3 pocket = player.game().CurrentTable()->GetPocketById(kRightSide)->position();
    ShotPlayer::ShotResult result;
    ASSERT_TRUE(player.Play(PotShot(goal->transform().position(), pocket, 0.8f), result, error)) << error;
    player.app().RunFrames(60);

    std::vector<std::string> names;
    for (const AudioPlayer::EffectRequest& r : audio->Requests()) {
        names.push_back(r.cue);
        for (const Grading& g : gradings) {
            if (r.cue.rfind(g.field, 0) != 0) continue;
            SCOPED_TRACE(r.cue + " at " + std::to_string(r.intensity));
            const int grade = std::stoi(r.cue.substr(std::string(g.field).size()));
            if (g.factor == 0.0f) {  // the strike: power 0..1
                ASSERT_GE(r.intensity, 0.0f);
                ASSERT_LE(r.intensity, 1.0f);
                EXPECT_EQ(grade,
                          std::clamp(static_cast<int>(std::floor(g.grades * r.intensity)), 0, g.grades - 1));
            } else {  // speeds in m/s, well below what a cue can give
                ASSERT_GE(r.intensity, 0.0f);
                ASSERT_LT(r.intensity, 6.0f);
                EXPECT_EQ(grade,
                          std::clamp(static_cast<int>(std::floor(g.factor * r.intensity)), 0, g.grades - 1));
            }
        }
    }
    // The expected cues appear in this order (others may come between them).
    const std::vector<std::string> expected = {"game_start", "cue_strikes_", "collision_billards_",
                                               "pocketeds_", "game_complete"};
    size_t at = 0;
    std::string heard;
    for (const std::string& n : names) {
        heard += n + " ";
        if (at < expected.size() && n.rfind(expected[at], 0) == 0) ++at;
    }
    EXPECT_EQ(at, expected.size()) << heard;
    // The cue ball's run into the cushion comes after it met the goal ball.
    const auto hit = std::find_if(names.begin(), names.end(), [](const std::string& n) {
        return n.rfind("collision_billards_", 0) == 0;
    });
    EXPECT_NE(std::find_if(hit, names.end(),
                           [](const std::string& n) { return n.rfind("collision_tables_", 0) == 0; }),
              names.end())
        << heard;
}

TEST(SoundAttemptTest, TheWaveBackEndRecordsAnAudibleUnclippedStrike) {
    const auto dir = std::filesystem::temp_directory_path() / ("pp_wave_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string wav = (dir / "mix.wav").string();
    const std::string conf = (dir / "alsoft.conf").string();
    {
        std::ofstream c(conf);
        c << "[general]\ndrivers = wave\nsample-type = int16\nchannels = stereo\n[wave]\nfile = " << wav
          << "\n";
    }
    // OpenAL Soft reads these when it first loads its configuration, in this process.
    ::setenv("ALSOFT_CONF", conf.c_str(), 1);
    ::setenv("ALSOFT_DRIVERS", "wave", 1);
    {
        FreshProgress();
        AppConfig config;
        config.headless = true;
        config.sound = SoundOutput::Device;
        Application app(config);
        ASSERT_TRUE(OpenLevel(app, 1));
        ASSERT_FALSE(app.audio().IsSilent()) << "the wave back end did not open";
        AudioPlayer* audio = AudioPlayer::Instance();
        ASSERT_NE(audio, nullptr);
        // The wave back end mixes in real time: let silence pass, strike hard, let it ring.
        auto realFrames = [&app](int n) {
            for (int i = 0; i < n; ++i) {
                app.Frame();
                std::this_thread::sleep_for(std::chrono::milliseconds(16));
            }
        };
        realFrames(20);
        audio->PlayCueStrike(1.0f);
        audio->PlayCollisionBillard(2.5f);
        realFrames(40);
    }
    WavFile::Contents mix;
    ASSERT_TRUE(WavFile::Read(wav, mix)) << wav;
    ASSERT_GT(mix.channels, 0);
    float peak = 0.0f;
    double squares = 0.0;
    size_t atFullScale = 0;
    for (float s : mix.samples) {
        peak = std::max(peak, std::fabs(s));
        squares += static_cast<double>(s) * s;
        atFullScale += std::fabs(s) >= 0.999f;
    }
    const double rms =
        mix.samples.empty() ? 0.0 : std::sqrt(squares / static_cast<double>(mix.samples.size()));
    EXPECT_GT(mix.samples.size(), static_cast<size_t>(mix.rate / 4)) << "hardly anything was mixed";
    EXPECT_GT(peak, 0.05f) << "the strike is not heard";
    EXPECT_GT(rms, 1e-4);
    EXPECT_EQ(atFullScale, 0u) << "the mix clips";
    std::filesystem::remove_all(dir);
}
