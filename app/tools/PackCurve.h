// The pack's difficulty curve as the player model measures it: per level the win rate and the
// winning plan's shot kinds, per tour the figures the curve is judged by (the median of the Normal
// levels, the lowest rate, runs of three below the tour's median, Hard and VeryHard levels that are
// not harder than the Normal levels beside them, levels that straight pots and cuts cannot win) and
// the mix of shot kinds. The verifier writes them into the pack's report.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/level/LevelData.h"

namespace PackCurve {

struct Level {
    int id = 0;
    LevelType type = LevelType::Normal;
    bool measured = false;
    double rate = 0.0, low = 0.0, high = 1.0;
    /// The solver limited to straight pots and cuts won it within its cues.
    bool potsAndCutsWin = true;
    /// ShotTags of the winning plan's shots.
    std::vector<uint32_t> tags;
};

struct Tour {
    int tour = 0;
    int levels = 0;
    double median = 0.0;
    double normalMedian = 0.0;
    double lowest = 1.0;
    int below5 = 0;
    /// Levels that end a run of three in a row all below the tour's median.
    std::vector<int> threeBelow;
    /// Hard and VeryHard levels whose rate is not below both nearest Normal levels'.
    std::vector<int> notHarder;
    int needMore = 0;
    /// Winning shots per tag.
    std::map<uint32_t, int> mix;
    int shots = 0;
};

int TourOf(int id, int levelsPerTour);
double Median(std::vector<double> v);
std::vector<Tour> Summarise(const std::vector<Level>& levels, int levelsPerTour);
/// The report's curve section: the rules, then a row per tour, with a link per tour to
/// `pictures`/tour_T.png (relative to the report).
std::string CurveMarkdown(const std::vector<Tour>& tours, const std::string& pictures);
/// The report's section on the winning shots' kinds per tour.
std::string MixMarkdown(const std::vector<Tour>& tours);

}  // namespace PackCurve
