/*
 * Reads one tour from a pack settings file and lays out its levels. Read fills the pack-wide
 * values and the tour's own settings, refusing values of the wrong type or range with a message
 * that names the key. Plan then turns those settings into one slot per level, with a type, a
 * target rate, a lowest rate, confirm runs and a needMore mark. Places in a plan count from 0
 * within the tour, while level numbers count from 1 across all tours.
 */
#include "app/tools/TourPlan.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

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

// The settings' fields, each read with its type and range checked: a value the generator cannot
// use is refused with its name rather than read as something else or thrown past the caller.
struct Fields {
    // Both the JSON object and the error string are held by reference, so they must outlive this
    // reader.
    const nlohmann::json& j;
    std::string where;
    std::string& error;

    // Answers false so that a check can return it directly; the message reads like: tours[0]:
    // "goals" must be ...
    bool Fail(const char* key, const std::string& what) {
        error = where + "\"" + key + "\" " + what;
        return false;
    }
    // A missing key succeeds and leaves out as it was, which is how defaults and inherited values
    // survive; Rate and Range do the same. The upper limit is the largest value of the target
    // type, so the cast cannot cut the number.
    template <typename Int>
    bool Whole(const char* key, Int& out, long long lo) {
        if (!j.contains(key)) return true;
        const auto& v = j[key];
        if (!v.is_number_integer() || v.get<long long>() < lo ||
            v.get<long long>() > static_cast<long long>(std::numeric_limits<Int>::max()))
            return Fail(key, "must be a whole number of at least " + std::to_string(lo));
        out = static_cast<Int>(v.get<long long>());
        return true;
    }
    bool Rate(const char* key, float& out) {
        if (!j.contains(key)) return true;
        const auto& v = j[key];
        if (!v.is_number() || !(v.get<double>() >= 0.0 && v.get<double>() <= 1.0))
            return Fail(key, "must be a number from 0 to 1");
        out = v.get<float>();
        return true;
    }
    // Both ends are inclusive and may be equal: [3, 3] fixes the value at 3. Neither lo nor hi is
    // changed unless the pair is valid.
    bool Range(const char* key, int& lo, int& hi, int least) {
        if (!j.contains(key)) return true;
        const auto& v = j[key];
        if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer() ||
            v[0].get<long long>() < least || v[1].get<long long>() < v[0].get<long long>() ||
            v[1].get<long long>() > std::numeric_limits<int>::max())
            return Fail(key, "must be [least, most], whole numbers from " + std::to_string(least));
        lo = v[0].get<int>(), hi = v[1].get<int>();
        return true;
    }
};

// Names must match exactly, including case; out is untouched on failure.
bool Goal(const nlohmann::json& g, GoalType& out) {
    if (!g.is_string()) return false;
    const std::string& name = g.get_ref<const std::string&>();
    if (name == "Normal") return out = GoalType::Normal, true;
    if (name == "Target") return out = GoalType::Target, true;
    if (name == "Sequentially") return out = GoalType::Sequentially, true;
    return false;
}

// Copies base and then overlays the keys that t holds. Read uses it twice: for the tour on top of
// the pack's values, and for the opener on top of the finished tour, so an opener lists just what
// differs.
bool ReadTour(const nlohmann::json& t, const TourSettings& base, int levelsPerTour, Fields f,
              TourSettings& out) {
    if (!t.is_object()) return f.error = f.where + "is not an object", false;
    out = base;
    out.openerStore.clear();
    // Applies when nothing is inherited; an opener's base already has the tour's tables.
    if (base.tables.empty()) out.tables = {1};
    if (t.contains("tables")) {
        const auto& v = t["tables"];
        out.tables.clear();
        // Something other than an array leaves the list empty, so the check after the loop refuses
        // it together with an empty array.
        if (v.is_array())
            for (const auto& table : v) {
                if (!table.is_number_integer() || table.get<long long>() < 1 ||
                    table.get<long long>() > std::numeric_limits<int>::max())
                    return f.Fail("tables", "must list table numbers");
                out.tables.push_back(table.get<int>());
            }
        if (out.tables.empty()) return f.Fail("tables", "must list table numbers");
    }
    if (t.contains("goalTypes")) {
        const auto& v = t["goalTypes"];
        if (!v.is_array()) return f.Fail("goalTypes", "must list goal types");
        out.goalTypes.clear();
        for (const auto& g : v) {
            GoalType type{};
            if (!Goal(g, type)) return f.Fail("goalTypes", "must list Normal, Target or Sequentially");
            out.goalTypes.push_back(type);
        }
    }
    // Covers both a missing key with nothing inherited and an explicit empty list.
    if (out.goalTypes.empty()) out.goalTypes = {GoalType::Normal};
    if (!f.Range("goals", out.goalsMin, out.goalsMax, 1) ||
        !f.Range("obstacles", out.obstaclesMin, out.obstaclesMax, 0) ||
        !f.Rate("pocketChance", out.pocketChance) || !f.Rate("laterGroupChance", out.laterGroupChance) ||
        !f.Rate("hard", out.hard) || !f.Rate("veryHard", out.veryHard) || !f.Rate("rate", out.rate) ||
        !f.Rate("lowest", out.lowest) || !f.Rate("needMore", out.needMore) ||
        !f.Whole("playtestRuns", out.runs, 0) || !f.Whole("confirmRuns", out.confirmRuns, 0))
        return false;
    if (t.contains("levelTargets")) {
        const auto& v = t["levelTargets"];
        if (!v.is_object()) return f.Fail("levelTargets", "must map level numbers to rates");
        // Only the tour's own levels: a target for another is a slip that would go unused.
        const long long first = (long long)(out.tour - 1) * levelsPerTour + 1,
                        last = first + levelsPerTour - 1;
        for (const auto& [key, rate] : v.items()) {
            long long id = 0;
            // The whole key must be digits of one number: for "12a" parsing stops before the "a",
            // so end is not the end of the key and the entry is refused.
            const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
            if (ec != std::errc() || end != key.data() + key.size() || id < first || id > last)
                return f.Fail("levelTargets", "names level " + key + ", which is not one of levels " +
                                                  std::to_string(first) + " to " + std::to_string(last));
            if (!rate.is_number() || !(rate.get<double>() >= 0.0 && rate.get<double>() <= 1.0))
                return f.Fail("levelTargets",
                              "gives level " + key + " a rate that is not a number from 0 to 1");
            out.levelTargets[int(id)] = rate.get<float>();
        }
    }
    return true;
}

}  // namespace

// Stops at the entry with the wanted number, so later entries are not looked at and earlier ones
// are checked just for their number. On failure, out and pack may be partly filled. Pack keys that
// are missing keep the caller's values.
bool Read(const std::string& file, int tour, TourSettings& out, PackSettings& pack, std::string& error) {
    auto text = ToolSupport::ReadFile(file);
    if (!text) return error = file + " cannot be read", false;
    auto doc = JsonRecord::ParseDocument(std::string(text->begin(), text->end()));
    if (!doc.is_object() || !doc.contains("tours") || !doc["tours"].is_array())
        return error = file + " is not a pack settings file", false;
    Fields f{doc, file + ": ", error};
    TourSettings base;
    // The file's confirmRuns goes into base rather than pack, so the tour inherits it unless it
    // sets its own.
    if (!f.Whole("levelsPerTour", pack.levelsPerTour, 1) || !f.Whole("playtestRuns", pack.runs, 1) ||
        !f.Rate("rateBand", pack.band) || !f.Whole("spareCues", pack.spareCues, 0) ||
        !f.Rate("hardDrop", pack.hardDrop) || !f.Rate("veryHardDrop", pack.veryHardDrop) ||
        !f.Rate("openerRate", pack.openerRate) || !f.Whole("attempts", pack.attempts, 1) ||
        !f.Whole("solverShots", pack.solverShots, 1) || !f.Whole("confirmRuns", base.confirmRuns, 0))
        return false;
    for (size_t i = 0; i < doc["tours"].size(); ++i) {
        const auto& t = doc["tours"][i];
        const std::string where = file + ": tours[" + std::to_string(i) + "]";
        if (!t.is_object() || !t.contains("tour") || !t["tour"].is_number_integer())
            return error = where + " has no whole \"tour\" number", false;
        if (t["tour"].get<long long>() != tour) continue;
        base.tour = tour;
        if (!ReadTour(t, base, pack.levelsPerTour, Fields{t, where + ": ", error}, out)) return false;
        if (t.contains("opener")) {
            TourSettings o;
            // The finished tour serves as base, so this must come after the tour itself has been
            // read.
            if (!ReadTour(t["opener"], out, pack.levelsPerTour,
                          Fields{t["opener"], where + ": opener: ", error}, o))
                return false;
            // Holds one element when the tour has an opener and is empty otherwise.
            out.openerStore = {o};
        }
        return true;
    }
    return error = "tour " + std::to_string(tour) + " is not in " + file, false;
}

// The steps build on one another: types first, then targets that look at neighbouring types, then
// per-level overrides, and last the needMore marks. levelsPerTour must be at least 1, since
// plan[0] is used without a check.
std::vector<Slot> Plan(const TourSettings& s, const PackSettings& pack) {
    const int n = pack.levelsPerTour;
    std::vector<Slot> plan(static_cast<size_t>(n));
    std::vector<int> places;
    // A short tour drops the places it does not have: with 10 levels, 9, 4, 6 and 2 remain, in
    // that order.
    for (int p : DifficultPlaces)
        if (p < n) places.push_back(p);
    // Very hard levels take the first places and hard ones the next. With 20 levels and shares of
    // 0.1 and 0.2, places 19 and 9 become very hard and 14, 4, 17 and 11 hard. The limits keep
    // both counts within the places available.
    const size_t veryHard = std::min(places.size(), size_t(std::lround(n * s.veryHard)));
    const size_t hard = std::min(places.size() - veryHard, size_t(std::lround(n * s.hard)));
    for (size_t i = 0; i < veryHard + hard; ++i)
        plan[size_t(places[i])].type = i < veryHard ? LevelType::VeryHard : LevelType::Hard;
    // Answers false beyond either end, so the first and last places can ask about both neighbours.
    auto difficult = [&](int i) { return i >= 0 && i < n && plan[size_t(i)].type != LevelType::Normal; };
    for (int i = 0; i < n; ++i) {
        Slot& slot = plan[size_t(i)];
        slot.lowest = s.lowest;
        // Normal levels beside a difficult one get a higher target, and the others alternate. With
        // a rate of 0.6 that is 0.65 for a neighbour, 0.63 at other even places and 0.56 at other
        // odd ones.
        if (slot.type == LevelType::VeryHard)
            slot.target = s.rate - pack.veryHardDrop;
        else if (slot.type == LevelType::Hard)
            slot.target = s.rate - pack.hardDrop;
        else if (difficult(i - 1) || difficult(i + 1))
            slot.target = s.rate + 0.05f;
        else
            slot.target = s.rate + (i % 2 ? -0.04f : 0.03f);
        // Large drops can push a target too low: 0.3 less a drop of 0.2 gives 0.1, which is raised
        // to 0.15, or to the tour's lowest rate if that is higher.
        slot.target = std::clamp(slot.target, std::max(0.15f, s.lowest), 0.97f);
    }
    // Place 0 is not among the difficult places, so the opener is a Normal level. Its target is
    // raised after the clamp, so openerRate may exceed 0.97.
    plan[0].opener = true;
    plan[0].target = std::max(plan[0].target, pack.openerRate);
    for (Slot& slot : plan) slot.confirmRuns = s.confirmRuns;
    // A level aimed at a rate of its own is there to mend the curve: its rate is confirmed and
    // kept near the aim.
    for (const auto& [id, rate] : s.levelTargets) {
        // Turns a level number into a place: level 47 of tour 3 with 20 levels per tour is 47 - 40
        // - 1 = 6.
        const int place = id - (s.tour - 1) * n - 1;
        if (place < 0 || place >= n) continue;
        Slot& slot = plan[size_t(place)];
        // Set last, so the given rate replaces the computed target, the clamp and the opener's
        // minimum.
        slot.target = rate;
        // With a rate of 0.5 and a tour lowest of 0.4, the slot's lowest becomes 0.45; a higher
        // tour lowest wins.
        slot.lowest = std::max(s.lowest, rate - MendedBelow);
        slot.confirmRuns = std::max(slot.confirmRuns, MendedConfirmRuns);
    }
    // Difficult places first, then Normal ones, until the share is met.
    int needMore = int(std::ceil(double(n) * s.needMore - 1e-9));
    std::vector<int> order(places.begin(), places.begin() + long(veryHard + hard));
    // Places 12 and 16 are in both lists, so ones already taken as difficult are skipped; a repeat
    // would use up the count without marking another level.
    for (int p : NeedMorePlaces)
        if (p < n && std::find(order.begin(), order.end(), p) == order.end()) order.push_back(p);
    // With the six difficult places above and a count of 8, those six are marked and then places 3
    // and 8. If the count exceeds the places in the list, the loop ends with fewer marked.
    for (int p : order) {
        if (needMore <= 0) break;
        plan[size_t(p)].needMore = true;
        --needMore;
    }
    return plan;
}

}  // namespace TourPlan
