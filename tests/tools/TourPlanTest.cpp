// The pack settings as the generator reads them: a tour's own settings over the pack's, a level's
// own rate over its place's, and a file the generator cannot use refused with the field it names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "SourceTree.h"
#include "app/tools/TourPlan.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Two tours of five levels: levels 6 to 10 are tour 2's.
json Pack() {
    // Tour 2 gives some settings and leaves others out on purpose: it has its own playtestRuns but
    // no confirmRuns, and its opener gives no obstacles. The expectations below depend on those
    // gaps as much as on the numbers. The keys of levelTargets count levels across the pack, so
    // "8" is not a place within the tour.
    return json::parse(R"({
      "seed": 7, "levelsPerTour": 5, "playtestRuns": 30, "confirmRuns": 40, "rateBand": 0.1,
      "spareCues": 3, "hardDrop": 0.2, "veryHardDrop": 0.3, "openerRate": 0.9, "attempts": 50,
      "solverShots": 60000,
      "tours": [
        {"tour": 1, "tables": [1], "goals": [1, 2], "rate": 0.95},
        {"tour": 2, "name": "Second", "tables": [2, 3], "goalTypes": ["Target", "Sequentially"],
         "goals": [2, 3], "obstacles": [0, 2], "pocketChance": 0.5, "hard": 0.2, "rate": 0.8,
         "lowest": 0.2, "playtestRuns": 60, "levelTargets": {"8": 0.5},
         "opener": {"tables": [3], "goals": [1, 1], "pocketChance": 1.0}}
      ]})");
}

// The outcome of one TourPlan::Read: its answer and the three objects it fills in.
struct Read {
    bool ok = false;
    TourPlan::TourSettings tour;
    TourPlan::PackSettings pack;
    std::string error;
};

Read ReadPack(const json& doc, int tour) {
    // The process id keeps test processes running side by side off each other's file. Within one
    // process the name repeats, so calls must follow one another; each removes its file before
    // returning.
    const fs::path file = fs::temp_directory_path() / ("pp_pack_" + std::to_string(::getpid()) + ".json");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Read opens it.
    std::ofstream(file) << doc.dump();
    Read r;
    r.ok = TourPlan::Read(file.string(), tour, r.tour, r.pack, r.error);
    fs::remove(file);
    return r;
}

TEST(TourPlan, ReadsEachPlaceOfTheTour) {
    const Read r = ReadPack(Pack(), 2);
    // Stops the test here on a refusal, since the checks below would only compare settings that
    // were not read.
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.pack.levelsPerTour, 5);
    EXPECT_EQ(r.pack.runs, 30);
    EXPECT_EQ(r.pack.spareCues, 3);
    EXPECT_EQ(r.pack.solverShots, 60000);
    EXPECT_EQ(r.tour.runs, 60) << "the tour's play-test runs over the pack's";
    EXPECT_EQ(r.tour.confirmRuns, 40) << "the pack's confirming runs where the tour gives none";
    EXPECT_EQ(r.tour.tables, (std::vector<int>{2, 3}));
    EXPECT_EQ(r.tour.goalTypes, (std::vector<GoalType>{GoalType::Target, GoalType::Sequentially}));
    EXPECT_EQ(r.tour.goalsMax, 3);
    EXPECT_EQ(r.tour.obstaclesMax, 2);
    // The opener keeps the tour's settings it does not give itself.
    EXPECT_EQ(r.tour.opener().tables, (std::vector<int>{3}));
    EXPECT_EQ(r.tour.opener().goalsMax, 1);
    EXPECT_FLOAT_EQ(r.tour.opener().pocketChance, 1.0f);
    EXPECT_EQ(r.tour.opener().obstaclesMax, 2);
    EXPECT_EQ(r.tour.opener().runs, 60);

    const auto plan = TourPlan::Plan(r.tour, r.pack);
    // An ASSERT because the checks below index up to plan[4], past the end of a shorter plan.
    // Places count from 0, so plan[0] is level 6 and plan[4] is level 10.
    ASSERT_EQ(plan.size(), 5u);
    EXPECT_TRUE(plan[0].opener);
    EXPECT_FLOAT_EQ(plan[0].target, 0.9f) << "the opener aims at the pack's opener rate";
    EXPECT_EQ(plan[4].type, LevelType::Hard) << "one Hard level in five, at the last place";
    // The tour's rate of 0.8 less the pack's hardDrop of 0.2.
    EXPECT_FLOAT_EQ(plan[4].target, 0.6f);
    EXPECT_FLOAT_EQ(plan[3].target, 0.85f) << "beside the Hard level, above the tour's rate";
    // Level 8, tour 2's third place, aims at its own rate and is confirmed near it.
    EXPECT_FLOAT_EQ(plan[2].target, 0.5f);
    EXPECT_FLOAT_EQ(plan[2].lowest, 0.45f);
    EXPECT_EQ(plan[2].confirmRuns, 100);
    // Level 7 has no rate of its own, so it keeps the tour's lowest of 0.2 and the pack's 40
    // confirming runs, where level 8 has 0.45 and 100.
    EXPECT_FLOAT_EQ(plan[1].lowest, 0.2f);
    EXPECT_EQ(plan[1].confirmRuns, 40);
}

TEST(TourPlan, ShippedPackReadsEveryTour) {
    const std::string file = std::string(PP_SOURCE_TREE) + "/app/tools/data/pack.json";
    for (int tour = 1; tour <= 10; ++tour) {
        // Fresh settings for each tour, so nothing read for one can stand in for a value absent
        // from the next.
        TourPlan::TourSettings s;
        TourPlan::PackSettings pack;
        std::string error;
        // EXPECT rather than ASSERT, so one refused tour does not hide the state of those after
        // it.
        EXPECT_TRUE(TourPlan::Read(file, tour, s, pack, error)) << error;
        EXPECT_EQ(TourPlan::Plan(s, pack).size(), 20u);
    }
}

TEST(TourPlan, RefusesWhatTheGeneratorCannotUse) {
    // One way to break the pack: spoil edits the document in place, and error is a fragment the
    // message must contain, not the whole of it.
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        const char* error;
    };
    // The list of tours counts from 0, so tours[1] is tour 2, the one each case reads. The case
    // that spoils tours[0] shows that a fault in another tour's entry also refuses the file.
    const Case cases[] = {
        {"a rate given as text", [](json& d) { d["tours"][1]["rate"] = "high"; },
         "\"rate\" must be a number"},
        {"a rate above one", [](json& d) { d["tours"][1]["rate"] = 1.5; },
         "\"rate\" must be a number from 0 to 1"},
        {"a fractional run count", [](json& d) { d["playtestRuns"] = 30.5; },
         "\"playtestRuns\" must be a whole"},
        {"negative confirming runs", [](json& d) { d["tours"][1]["confirmRuns"] = -1; }, "\"confirmRuns\""},
        {"no levels in a tour", [](json& d) { d["levelsPerTour"] = 0; }, "\"levelsPerTour\""},
        {"a goal range with one end", [](json& d) { d["tours"][1]["goals"] = {2}; }, "\"goals\""},
        {"a goal range upside down",
         [](json& d) {
             d["tours"][1]["goals"] = {3, 2};
         },
         "\"goals\""},
        {"an unknown goal type",
         [](json& d) {
             // Two plain strings in braces become a JSON array; only a list made up of key and
             // value pairs would become an object.
             d["tours"][1]["goalTypes"] = {"Normal", "Bank"};
         },
         "\"goalTypes\""},
        {"no tables", [](json& d) { d["tours"][1]["tables"] = json::array(); }, "\"tables\""},
        {"a level of another tour", [](json& d) { d["tours"][1]["levelTargets"]["11"] = 0.5; },
         "names level 11, which is not one of levels 6 to 10"},
        {"a level number that is not one", [](json& d) { d["tours"][1]["levelTargets"]["8x"] = 0.5; },
         "names level 8x"},
        {"a level target as text", [](json& d) { d["tours"][1]["levelTargets"]["8"] = "0.5"; },
         "gives level 8 a rate"},
        {"an opener that is not an object", [](json& d) { d["tours"][1]["opener"] = 3; },
         "opener: is not an object"},
        {"a tour without its number", [](json& d) { d["tours"][0].erase("tour"); },
         "tours[0] has no whole \"tour\""},
        {"tours not a list", [](json& d) { d["tours"] = 2; }, "is not a pack settings file"},
        {"the tour missing", [](json& d) { d["tours"].erase(1); }, "tour 2 is not in"},
    };
    for (const Case& c : cases) {
        // Each case starts from a new copy of the pack that ReadsEachPlaceOfTheTour reads without
        // error, so a refusal comes from this one change and cases cannot affect each other.
        json doc = Pack();
        c.spoil(doc);
        const Read r = ReadPack(doc, 2);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << ": " << r.error;
    }
}

}  // namespace
