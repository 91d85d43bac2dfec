// A strong player for one level: it plays the attempt shot by shot through ShotPlayer (the same
// path as the power slider), choosing each shot by trying candidates from the turn the shots
// chosen so far lead to. Candidates are ghost-ball aims for every target and pocket with power,
// spin and small aim offsets around them; when no straight shot is on, a sweep of headings finds
// cushion shots and combinations. The final cue ball position is weighed for the next shot.
// Candidates run in parallel in forked workers (the game's managers are per process); each worker
// plays the chosen shots once and tries its candidates one after another from that turn, put back
// after each (TurnSnapshot). The result is the same for a seed whatever the number of workers.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct LevelData;

class LevelSolver {
public:
    struct Options {
        uint32_t seed = 1;
        /// Seconds for the whole search; the best attempt so far is reported when it runs out.
        double timeLimit = 120.0;
        /// Shots the search may simulate before it stops as it does at the time limit (0: no
        /// limit). Unlike the time, the same on every machine: the pack tools' limit.
        long shotLimit = 0;
        /// Parallel workers; 0 uses every core.
        int workers = 0;
        /// Measure each chosen shot's tolerance.
        bool tolerance = true;
        /// Only straight pots and cuts: no sweep for cushion shots, and a shot that pots by a bank,
        /// a kick or a combination is not taken.
        bool straightOnly = false;
    };
    struct Shot {
        float aim = 0.0f;
        float power = 0.5f;
        glm::vec2 point{0.0f};
        /// Widest aim error in degrees to the left (negative side) and right that keeps the result.
        float aimLeft = 0.0f;
        float aimRight = 0.0f;
        /// Widest power error below and above that keeps the result.
        float powerDown = 0.0f;
        float powerUp = 0.0f;
        /// ShotTags of the shot as the search played it.
        uint32_t tags = 0;
    };
    struct Result {
        bool won = false;
        int32_t level = 0;
        int32_t cueBudget = 0;
        int32_t cuesUsed = 0;
        std::vector<Shot> shots;
        /// Shots simulated by the search, tolerance probes included.
        long simulated = 0;
        double seconds = 0.0;
        /// The smallest aim tolerance (degrees, either side) of the winning shots.
        float minAimTolerance() const;
        float minPowerTolerance() const;
        nlohmann::json ShotsJson() const;
        nlohmann::json ToJson() const;
    };

    /// Solves packaged level `levelId`; false with `error` when it does not load.
    static bool Solve(int32_t levelId, const Options& options, Result& result, std::string& error);
    /// Solves a level record that is not packaged (the generator's candidates).
    static bool Solve(const LevelData& data, const Options& options, Result& result, std::string& error);
    /// Plays `shots` in a fresh attempt at packaged level `levelId`, or at `data` when given, as
    /// `shot --shots` does; true when the attempt is won.
    static bool Replays(int32_t levelId, const LevelData* data, const std::vector<Shot>& shots,
                        uint32_t seed = 1);
};
