// Plays one attempt headless, shot by shot, through the same path as the power slider: the cue
// is turned and its hit point set, then GameManager::StepStart shoots and the player waits until
// the end-of-shot judging is done. The shot tool, the solver and the integration tests use it.
// It builds its own headless application with a progress store in memory.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

struct LevelData;
class Application;
class GameManager;

class ShotPlayer {
public:
    struct Shot {
        /// Heading in degrees about up, 0 along +z; used when `aimAt` is empty.
        float aim = 0.0f;
        /// A table point (x, z) to aim the cue at.
        std::optional<glm::vec2> aimAt;
        /// Power 0..1; the slider shoots only above 0.03.
        float power = 0.5f;
        /// Hit point in the unit disc.
        glm::vec2 point{0.0f};
        /// Props switched on before the shot.
        std::vector<int32_t> props;
    };
    struct Pocketed {
        int32_t number = 0;
        int32_t pocket = -1;
        bool legal = false;
        /// Where the pocket is (x, z).
        glm::vec2 pocketAt{0.0f};
    };
    /// A ball's contact during the shot: with ball `other`, or with a cushion (-1).
    struct Contact {
        int32_t ball = 0;
        int32_t other = -1;
        /// Where the ball was at the end of the frame of the contact (x, z).
        glm::vec2 at{0.0f};
    };
    /// A ball where it lay when the shot was struck.
    struct Spot {
        int32_t number = 0;
        glm::vec2 at{0.0f};
    };
    struct ShotResult {
        float aim = 0.0f;
        float power = 0.0f;
        glm::vec2 point{0.0f};
        long steps = 0;
        double wallMs = 0.0;
        std::vector<Pocketed> pocketed;
        /// Every contact of the shot, in order.
        std::vector<Contact> contacts;
        /// The balls on the table at the strike, the cue ball first.
        std::vector<Spot> before;
    };

    ShotPlayer();
    ~ShotPlayer();

    /// Starts an attempt at level `levelId` with cue skin `skinId` (0: the default); false with
    /// `error` set when the level does not load.
    bool Start(int32_t levelId, int32_t skinId, std::string& error);
    /// Starts an attempt at a level record the caller keeps alive (tests' own layouts), with cue
    /// skin `skinId` (0: the default).
    bool Start(const LevelData& data, std::string& error, int32_t skinId = 0);
    /// Checks a shot before it is played: aim, power, hit point and props.
    std::string CheckShot(const Shot& shot) const;
    /// Plays one shot and waits for its judging; false with `error` when it cannot be played.
    bool Play(const Shot& shot, ShotResult& result, std::string& error);
    /// Runs frames until the player may shoot; false if the attempt is over or it never comes.
    bool WaitForTurn();
    /// The attempt is over: won, failed, or the revive is being offered.
    bool AttemptOver() const;

    /// Marks every tutorial done in the progress store (a player past them all).
    static void FinishTutorials();

    /// The report of the attempt so far.
    nlohmann::json Report(const std::vector<ShotResult>& shots) const;

    Application& app() { return *application; }
    GameManager& game() const;

    /// Seed of the game's random sources for the next Start.
    uint32_t seed = 1;
    /// Build the game's end screens too (off: attempts end with no screen opened).
    bool withScreens = false;
    /// The level-complete screen the scene registers (GameOptions::levelCompleteVariant).
    int levelCompleteVariant = 1;
    /// Start with every tutorial done (off: a fresh player, who meets the tutorial overlay when
    /// the screens are built).
    bool tutorialsDone = true;

    /// Frames a shot may take before the player gives up on it (60 s of play).
    static constexpr long maxShotFrames = 60L * 60L;

private:
    bool open(int32_t skinId, int32_t levelId, const LevelData* data, std::string& error);

    std::unique_ptr<Application> application;
    int32_t level = 0;
};
