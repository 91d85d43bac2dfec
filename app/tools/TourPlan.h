// The pack settings of a tour (app/tools/data/pack.json) and the plan the generator follows for
// each place in it: its difficulty, the win rate it aims at, whether straight pots and cuts must
// not win it, and whether it is the tour's opener (an easy level of the tour's new thing).
//
// The plan: Hard and VeryHard levels take fixed places spread over the tour, never side by side;
// the Normal levels aim a little above and below the tour's rate in turn, and those beside a Hard
// or VeryHard level above it, so that no three levels in a row fall below the tour's median. From
// the places of the difficult levels on, a share of the tour must need more than pots and cuts.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/tools/PackRules.h"
#include "game/level/LevelData.h"

namespace TourPlan {

struct TourSettings {
    int tour = 0;
    std::vector<int> tables;
    std::vector<GoalType> goalTypes;
    int goalsMin = 1, goalsMax = 1, obstaclesMin = 0, obstaclesMax = 0;
    float pocketChance = 0, laterGroupChance = 0, hard = 0, veryHard = 0;
    /// Win rate the tour's Normal levels aim at.
    float rate = 0.7f;
    /// No level of the tour is kept below this rate.
    float lowest = 0.1f;
    /// Share of the tour that straight pots and cuts must not win.
    float needMore = 0.0f;
    /// Player-model runs per candidate here, when not the pack's.
    int runs = 0;
    /// Runs of a second, independent play-test on the chosen budget that the level must also
    /// pass (none when 0): a rate chosen as the best of a few noisy estimates is a lucky one.
    int confirmRuns = 0;
    /// Win rates some levels aim at instead of their place's (by level id): a level made again to
    /// mend the curve where the measured rates fell unluckily.
    std::map<int, float> levelTargets;
    /// The opener's settings: the tour's own with the "opener" object's fields over them.
    std::vector<TourSettings> openerStore;
    const TourSettings& opener() const { return openerStore.empty() ? *this : openerStore.front(); }
};

struct PackSettings {
    int levelsPerTour = 20;
    /// Player-model runs per candidate.
    int runs = 24;
    /// How far the candidate's rate may be from its place's aim.
    float band = 0.1f;
    /// Cues the play-test may have above the solver's, from which the budget is chosen.
    int spareCues = 4;
    float hardDrop = 0.2f, veryHardDrop = 0.3f;
    float openerRate = 0.92f;
    /// Candidates per level before the generator gives up.
    int attempts = 60;
    /// Shots the solver may simulate per candidate (the verifier's bound too).
    long solverShots = PackRules::SolverShots;
};

struct Slot {
    LevelType type = LevelType::Normal;
    float target = 0.7f;
    /// No level is kept below this rate.
    float lowest = 0.1f;
    bool needMore = false;
    bool opener = false;
    /// Runs of the second play-test the level must also pass (none when 0).
    int confirmRuns = 0;
};

/// Reads tour `tour` and the pack-wide settings; false with `error`.
bool Read(const std::string& file, int tour, TourSettings& out, PackSettings& pack, std::string& error);
/// One slot per place of the tour.
std::vector<Slot> Plan(const TourSettings& s, const PackSettings& pack);

}  // namespace TourPlan
