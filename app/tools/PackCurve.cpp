/*
 * Turns per-level playtest figures into per-tour summaries and prints those as two Markdown
 * sections. Summarise groups the levels by tour and reduces each group to one Tour, and
 * CurveMarkdown and MixMarkdown then format the resulting list without measuring anything again.
 * Rates stay fractions from 0 to 1 until they are printed. Levels that were not measured are left
 * out of the rate figures but still count towards a tour's size and shot mix.
 */
#include "app/tools/PackCurve.h"

#include <algorithm>
#include <cstdio>

#include "game/level/ShotTags.h"

namespace PackCurve {

// Ids count from 1, hence the shift before dividing: with 10 levels per tour, id 10 gives 9 / 10 +
// 1 = 1 and id 11 gives 2. levelsPerTour must not be zero.
int TourOf(int id, int levelsPerTour) { return (id - 1) / levelsPerTour + 1; }

// Takes a copy because it sorts. An even count averages the middle two, so 1, 2, 3, 4 gives 2.5;
// an empty list gives 0.
double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

namespace {

Tour One(int tour, const std::vector<const Level*>& in) {
    Tour t;
    t.tour = tour;
    t.levels = static_cast<int>(in.size());
    std::vector<double> all, normal;
    for (const Level* l : in) {
        if (!l->measured) continue;
        all.push_back(l->rate);
        if (l->type == LevelType::Normal) normal.push_back(l->rate);
        t.lowest = std::min(t.lowest, l->rate);
        if (l->rate < 0.05) ++t.below5;
    }
    t.median = Median(all);
    t.normalMedian = Median(normal);
    // Needs the finished median, hence a second pass. An unmeasured level breaks a run, and a
    // longer run lists each level from its third on: four in a row list the third and fourth.
    int run = 0;
    for (const Level* l : in) {
        run = l->measured && l->rate < t.median ? run + 1 : 0;
        if (run >= 3) t.threeBelow.push_back(l->id);
    }
    for (size_t i = 0; i < in.size(); ++i) {
        const Level* l = in[i];
        if (!l->measured || l->type == LevelType::Normal) continue;
        // Skips unmeasured and harder levels until it meets a measured Normal one, within this
        // tour only. The index is signed so that stepping back from 0 ends the loop.
        auto nearest = [&](int step) -> const Level* {
            for (long j = long(i) + step; j >= 0 && j < long(in.size()); j += step)
                if (in[size_t(j)]->measured && in[size_t(j)]->type == LevelType::Normal) return in[size_t(j)];
            return nullptr;
        };
        const Level* before = nearest(-1);
        const Level* after = nearest(1);
        // Equal rates count as not harder, and a missing neighbour is no test. A Hard level at
        // 0.60 between Normal levels at 0.70 and 0.55 is listed because of the second.
        if ((before && l->rate >= before->rate) || (after && l->rate >= after->rate))
            t.notHarder.push_back(l->id);
    }
    for (const Level* l : in) {
        if (!l->potsAndCutsWin) ++t.needMore;
        for (uint32_t tags : l->tags) {
            ++t.shots;
            // A shot with two tags adds to two mix entries but once to shots, so a tour's shares
            // can total over 100 %.
            for (const auto& [tag, name] : ShotTags::All())
                if (tags & tag) ++t.mix[tag];
        }
    }
    return t;
}

std::string List(const std::vector<int>& ids) {
    if (ids.empty()) return "none";
    std::string s;
    for (int id : ids) s += (s.empty() ? "" : ", ") + std::to_string(id);
    return s;
}

}  // namespace

std::vector<Tour> Summarise(const std::vector<Level>& levels, int levelsPerTour) {
    std::map<int, std::vector<const Level*>> byTour;
    // The groups point into `levels` and keep its order, which decides what counts as a run or a
    // neighbour. The map puts the tours in ascending order.
    for (const Level& l : levels) byTour[TourOf(l.id, levelsPerTour)].push_back(&l);
    std::vector<Tour> out;
    for (const auto& [tour, in] : byTour) out.push_back(One(tour, in));
    return out;
}

std::string CurveMarkdown(const std::vector<Tour>& tours, const std::string& pictures) {
    std::string s =
        "## Difficulty curve\n\n"
        "Win rates from `playtest`: a person's aim, power and hit point each off by a normal error "
        "(aim 0.35 deg, power 0.03, hit point 0.05), a new plan after every shot, played to the "
        "level's cues. The curve asks: tour 1 every level at least 85 %; the median of the Normal "
        "levels falling tour by tour to about 45 % in tour 10; Hard and VeryHard levels below the "
        "Normal levels beside them; no level below 5 %; never three levels in a row below the "
        "tour's median; from tour 3, at least a third of a tour not won by straight pots and cuts "
        "alone.\n\n"
        "| tour | curve | median | Normal median | lowest | below 5 % | three in a row below median "
        "| Hard/VeryHard not harder | not won by pots and cuts alone |\n"
        "|---|---|---|---|---|---|---|---|---|\n";
    char line[512];
    for (const Tour& t : tours) {
        std::snprintf(
            line, sizeof line,
            "| %d | ![tour %d](%s/tour_%d.png) | %.0f %% | %.0f %% | %.0f %% | %d | %s | %s | %d of %d |\n",
            t.tour, t.tour, pictures.c_str(), t.tour, 100 * t.median, 100 * t.normalMedian, 100 * t.lowest,
            t.below5, List(t.threeBelow).c_str(), List(t.notHarder).c_str(), t.needMore, t.levels);
        s += line;
    }
    return s;
}

std::string MixMarkdown(const std::vector<Tour>& tours) {
    char line[128];
    std::string s =
        "## Shot kinds\n\nThe winning plans' shots per tour (a shot may be of more than one kind; "
        "\"position\": the next shot needed the cue ball about where it stopped).\n\n| tour | shots |";
    for (const auto& [tag, name] : ShotTags::All()) s += std::string(" ") + name + " |";
    s += "\n|---|---|";
    // One separator cell per tag, from the same list as the header and rows, so the columns line
    // up.
    for (size_t i = 0; i < ShotTags::All().size(); ++i) s += "---|";
    s += "\n";
    for (const Tour& t : tours) {
        s += "| " + std::to_string(t.tour) + " | " + std::to_string(t.shots) + " |";
        for (const auto& [tag, name] : ShotTags::All()) {
            // A tag that no shot carried has no entry in the mix and prints as 0.
            auto it = t.mix.find(tag);
            const int n = it == t.mix.end() ? 0 : it->second;
            std::snprintf(line, sizeof line, " %d (%.0f %%) |", n, t.shots ? 100.0 * n / t.shots : 0.0);
            s += line;
        }
        s += "\n";
    }
    return s;
}

}  // namespace PackCurve
