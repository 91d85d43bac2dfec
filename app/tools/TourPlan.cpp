#include "app/tools/TourPlan.h"

#include <algorithm>
#include <cmath>

#include "app/tools/ToolSupport.h"
#include "engine/storage/JsonRecord.h"

namespace TourPlan {

namespace {

// Places of the difficult levels, the first ones first: spread out, none next to another.
const std::vector<int> DifficultPlaces = {19, 9, 14, 4, 17, 11, 6, 16, 2, 12};
// Normal places that need more than pots and cuts once the difficult places are taken.
const std::vector<int> NeedMorePlaces = {3, 8, 13, 18, 5, 10, 15, 1, 7, 12, 16};
// A level aimed at a rate of its own is kept no further below it than this, on a second play-test
// of this many runs.
constexpr float MendedBelow = 0.05f;
constexpr int MendedConfirmRuns = 100;

GoalType Goal(const std::string& g) {
    return g == "Target" ? GoalType::Target : g == "Sequentially" ? GoalType::Sequentially : GoalType::Normal;
}

void ReadTour(const nlohmann::json& t, const TourSettings& base, TourSettings& out) {
    out = base;
    out.openerStore.clear();
    out.tables = t.value("tables", base.tables.empty() ? std::vector<int>{1} : base.tables);
    if (t.contains("goalTypes")) {
        out.goalTypes.clear();
        for (const auto& g : t["goalTypes"]) out.goalTypes.push_back(Goal(g.get<std::string>()));
    }
    if (out.goalTypes.empty()) out.goalTypes = {GoalType::Normal};
    if (t.contains("goals")) out.goalsMin = t["goals"].at(0), out.goalsMax = t["goals"].at(1);
    if (t.contains("obstacles"))
        out.obstaclesMin = t["obstacles"].at(0), out.obstaclesMax = t["obstacles"].at(1);
    out.pocketChance = t.value("pocketChance", base.pocketChance);
    out.laterGroupChance = t.value("laterGroupChance", base.laterGroupChance);
    out.hard = t.value("hard", base.hard);
    out.veryHard = t.value("veryHard", base.veryHard);
    out.rate = t.value("rate", base.rate);
    out.lowest = t.value("lowest", base.lowest);
    out.needMore = t.value("needMore", base.needMore);
    out.runs = t.value("playtestRuns", base.runs);
    out.confirmRuns = t.value("confirmRuns", base.confirmRuns);
    if (t.contains("levelTargets"))
        for (const auto& [id, rate] : t["levelTargets"].items())
            out.levelTargets[std::stoi(id)] = rate.get<float>();
}

}  // namespace

bool Read(const std::string& file, int tour, TourSettings& out, PackSettings& pack, std::string& error) {
    auto text = ToolSupport::ReadFile(file);
    if (!text) return error = file + " cannot be read", false;
    auto doc = JsonRecord::ParseDocument(std::string(text->begin(), text->end()));
    if (!doc.is_object() || !doc.contains("tours"))
        return error = file + " is not a pack settings file", false;
    pack.levelsPerTour = doc.value("levelsPerTour", pack.levelsPerTour);
    pack.runs = doc.value("playtestRuns", pack.runs);
    pack.band = doc.value("rateBand", pack.band);
    pack.spareCues = doc.value("spareCues", pack.spareCues);
    pack.hardDrop = doc.value("hardDrop", pack.hardDrop);
    pack.veryHardDrop = doc.value("veryHardDrop", pack.veryHardDrop);
    pack.openerRate = doc.value("openerRate", pack.openerRate);
    pack.attempts = doc.value("attempts", pack.attempts);
    pack.solverShots = doc.value("solverShots", pack.solverShots);
    for (const auto& t : doc["tours"]) {
        if (t.value("tour", 0) != tour) continue;
        TourSettings base;
        base.confirmRuns = doc.value("confirmRuns", base.confirmRuns);
        ReadTour(t, base, out);
        out.tour = tour;
        if (t.contains("opener")) {
            TourSettings o;
            ReadTour(t["opener"], out, o);
            out.openerStore = {o};
        }
        return true;
    }
    return error = "tour " + std::to_string(tour) + " is not in " + file, false;
}

std::vector<Slot> Plan(const TourSettings& s, const PackSettings& pack) {
    const int n = pack.levelsPerTour;
    std::vector<Slot> plan(static_cast<size_t>(n));
    std::vector<int> places;
    for (int p : DifficultPlaces)
        if (p < n) places.push_back(p);
    const size_t veryHard = std::min(places.size(), size_t(std::lround(n * s.veryHard)));
    const size_t hard = std::min(places.size() - veryHard, size_t(std::lround(n * s.hard)));
    for (size_t i = 0; i < veryHard + hard; ++i)
        plan[size_t(places[i])].type = i < veryHard ? LevelType::VeryHard : LevelType::Hard;
    auto difficult = [&](int i) { return i >= 0 && i < n && plan[size_t(i)].type != LevelType::Normal; };
    for (int i = 0; i < n; ++i) {
        Slot& slot = plan[size_t(i)];
        slot.lowest = s.lowest;
        if (slot.type == LevelType::VeryHard)
            slot.target = s.rate - pack.veryHardDrop;
        else if (slot.type == LevelType::Hard)
            slot.target = s.rate - pack.hardDrop;
        else if (difficult(i - 1) || difficult(i + 1))
            slot.target = s.rate + 0.05f;
        else
            slot.target = s.rate + (i % 2 ? -0.04f : 0.03f);
        slot.target = std::clamp(slot.target, std::max(0.15f, s.lowest), 0.97f);
    }
    plan[0].opener = true;
    plan[0].target = std::max(plan[0].target, pack.openerRate);
    for (Slot& slot : plan) slot.confirmRuns = s.confirmRuns;
    // A level aimed at a rate of its own is there to mend the curve: its rate is confirmed and
    // kept near the aim.
    for (const auto& [id, rate] : s.levelTargets) {
        const int place = id - (s.tour - 1) * n - 1;
        if (place < 0 || place >= n) continue;
        Slot& slot = plan[size_t(place)];
        slot.target = rate;
        slot.lowest = std::max(s.lowest, rate - MendedBelow);
        slot.confirmRuns = std::max(slot.confirmRuns, MendedConfirmRuns);
    }
    // Difficult places first, then Normal ones, until the share is met.
    int needMore = int(std::ceil(double(n) * s.needMore - 1e-9));
    std::vector<int> order(places.begin(), places.begin() + long(veryHard + hard));
    for (int p : NeedMorePlaces)
        if (p < n && std::find(order.begin(), order.end(), p) == order.end()) order.push_back(p);
    for (int p : order) {
        if (needMore <= 0) break;
        plan[size_t(p)].needMore = true;
        --needMore;
    }
    return plan;
}

}  // namespace TourPlan
