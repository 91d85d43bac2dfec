// A model of a person playing a level: each shot is chosen as a careful player would (the ghost-
// ball pots they can see, tried at a few powers, preferring one that still works when the aim or
// the power is a little off; cushion shots only when no pot is on), then played with the error of
// a thumb on a phone: the aim, the power and the hit point each off by a normal error. After every
// shot the player looks again from where the balls lie, and plays on until the level is won or its
// cues are spent. The shots a player weighs are tried in the attempt itself, the turn put back
// after each (TurnSnapshot). Many runs give the level's win rate. Each run seeds the game and its
// errors from the seed and its own number (PlayerHand::ForRun): the runs share no draws, and the
// result depends only on the seed, whatever the number of workers.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct LevelData;

class LevelPlaytest {
public:
    struct Options {
        uint32_t seed = 1;
        int runs = 100;
        /// Parallel workers (runs are shared out); 0 uses every core.
        int workers = 0;
        /// Standard error of the aim, degrees (the fine wheel's resolution under a thumb).
        float aimSigma = 0.35f;
        /// Standard error of the power, slider fraction.
        float powerSigma = 0.03f;
        /// Standard error of the hit point on each axis, fraction of the ball's radius.
        float pointSigma = 0.05f;
    };
    struct Result {
        int32_t level = 0;
        int32_t cueBudget = 0;
        int runs = 0;
        int wins = 0;
        /// Per run, the shots it took to win, or 0 when it lost.
        std::vector<int> shotsToWin;
        /// Per run, the cues it spent to win (more than its shots when one pocketed the cue ball), or
        /// 0 when it lost.
        std::vector<int> cuesToWin;
        double seconds = 0.0;
        double rate() const { return runs > 0 ? double(wins) / runs : 0.0; }
        /// Runs won spending at most `cues` cues (near what the rate would be with that many cues).
        int WinsWithin(int cues) const;
        nlohmann::json ToJson() const;
    };

    /// Plays packaged level `levelId`; false with `error` when it does not load.
    static bool Run(int32_t levelId, const Options& options, Result& result, std::string& error);
    /// Plays a level record that is not packaged (the generator's candidates).
    static bool Run(const LevelData& data, const Options& options, Result& result, std::string& error);

    /// The 95 % Wilson score interval of `wins` in `runs`.
    static void Interval(int wins, int runs, double& low, double& high);
};
