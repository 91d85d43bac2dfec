/*
 * Turns a level record into a list of faults and carries on after most of them, so one pass
 * reports as much as possible. CheckFile decodes and parses the bytes and hands the record to
 * Check. Check judges the record's own fields first, then ball against ball, and last the balls
 * against the table that TableFor builds in the active scene. Only a record that does not parse or
 * a table that cannot be built ends the work early, because the later checks need them. An empty
 * list means that no check failed.
 */
#include "game/level/LevelValidator.h"

#include <glm/geometric.hpp>

#include "engine/core/Scene.h"
#include "engine/storage/JsonRecord.h"
#include "game/level/LevelGenerator.h"
#include "game/physics/GamePhysics.h"
#include "game/progress/GameDataEncryption.h"
#include "game/table/PocketTrigger.h"
#include "game/table/PositionCheck.h"
#include "game/table/Table.h"
#include "game/table/TableBounds.h"

namespace {

// The common form of cue, goal and obstacle balls, so that one loop can compare them all. The name
// is the label under which a fault is reported.
struct Placed {
    std::string name;
    glm::vec3 position;
    /// Balls sharing a set are on the table together at some moment.
    int set;
};

std::string Vec(const glm::vec3& v) { return fmt::format("({:.4f}, {:.4f}, {:.4f})", v.x, v.y, v.z); }

}  // namespace

// A failed lookup is stored as null too, so an unknown id is tried once and then answered from the
// map. The map holds plain pointers to tables in the scene, which are usable only while those
// objects live.
Table* LevelValidator::TableFor(int32_t tableId) {
    if (auto it = tables.find(tableId); it != tables.end()) return it->second;
    Template t;
    Table* table = nullptr;
    if (atlas.TryGetValue(tableId, t))
        if (GameObject* root = Scene::Active().Instantiate(t)) table = root->GetComponent<Table>();
    tables[tableId] = table;
    return table;
}

std::vector<LevelValidator::Fault> LevelValidator::CheckFile(const std::vector<uint8_t>& bytes) {
    LevelData level;
    std::string error;
    if (!JsonRecord::ParseText(Data::GameDataEncryption::DecryptText(bytes), level, &error))
        return {{"", "not a scrambled level record (" + error + ")"}};
    return Check(level);
}

std::vector<LevelValidator::Fault> LevelValidator::Check(const LevelData& level) {
    std::vector<Fault> faults;
    auto fault = [&](std::string ball, std::string text) {
        faults.push_back({std::move(ball), std::move(text)});
    };

    const auto sequence = level.GetBillardSequence();
    if (!level.cueBillardData) fault("", "has no cue ball");
    if (sequence.empty()) fault("", "has no goal ball");
    if (level.cueNumber <= 0) fault("", fmt::format("cueNumber {} grants no shot", level.cueNumber));
    const auto levelType = static_cast<int32_t>(level.levelType);
    if (levelType < 0 || levelType > 2) fault("", fmt::format("levelType {} is not a difficulty", levelType));
    const auto goalType = static_cast<int32_t>(level.goalType);
    // The range test comes first, so only a known goal type is compared with the sequence. A
    // Normal level passes with whatever numbers it has, and an empty sequence has already been
    // reported above.
    if (goalType < 0 || goalType > 2) {
        fault("", fmt::format("goalType {} is not a goal type", goalType));
    } else if (level.goalType != GoalType::Normal && !sequence.empty()) {
        GoalType expected = LevelGenerator::GoalTypeFor(true, sequence);
        if (expected != level.goalType) {
            std::string numbers;
            // Joins the numbers with commas and none in front: balls 1, 2 and 3 give "1,2,3".
            for (const auto& b : sequence) numbers += (numbers.empty() ? "" : ",") + std::to_string(b.number);
            fault("", fmt::format("goal type {} does not match the goal sequence {} ({})",
                                  GoalTypeName(level.goalType), numbers, GoalTypeName(expected)));
        }
    }

    // Who shares the table: the cue ball, the first goal group and the obstacles out from the
    // start; every later group among its own balls.
    std::vector<Placed> balls;
    if (level.cueBillardData) balls.push_back({"cue ball", level.cueBillardData->Position(), 0});
    // Set 0 is the table at the start. The counter runs on from the goal groups into the obstacle
    // groups, so no two later groups share a set: two goal groups get 0 and 1, and obstacle groups
    // with dependNumber 0 and 4 then get 0 and 2.
    int set = 1;
    auto addGroups = [&](const std::vector<BillardGroupData>& groups, const char* kind, bool goal) {
        for (size_t g = 0; g < groups.size(); ++g) {
            // A goal group is at the start by its place in the list, an obstacle group by having
            // no positive dependNumber.
            const bool atStart = goal ? g == 0 : groups[g].dependNumber <= 0;
            const int groupSet = atStart ? 0 : set++;
            for (size_t i = 0; i < groups[g].initDatas.size(); ++i) {
                const auto& b = groups[g].initDatas[i];
                balls.push_back({fmt::format("{} ball {} (group {}, #{})", kind, b.number, g + 1, i + 1),
                                 b.Position(), groupSet});
            }
        }
    };
    addGroups(level.goalGroupDatas, "goal", true);
    addGroups(level.obstacleGroupDatas, "obstacle", false);

    const float R = ZELQ::GamePhysics::Instance()._R;
    for (size_t i = 0; i < balls.size(); ++i) {
        // The comparison is exact: the smallest height other than zero is a fault.
        if (balls[i].position.y != 0.0f)
            fault(balls[i].name, "is off the ball plane at " + Vec(balls[i].position));
        // Looking only at earlier balls visits each pair once and leaves out a ball against
        // itself. The later ball of the pair carries the fault.
        for (size_t j = 0; j < i; ++j) {
            if (balls[i].set != balls[j].set) continue;
            // Balls that just touch, with centres exactly 2R apart, pass.
            if (glm::distance(balls[i].position, balls[j].position) < 2.0f * R)
                fault(balls[i].name, "overlaps the " + balls[j].name);
        }
    }

    // Looked up after the checks that need no table, so their faults are still returned when the
    // table is unknown.
    Table* table = TableFor(level.tableId);
    if (!table) {
        fault("", fmt::format("table {} is not a packaged table", level.tableId));
        return faults;
    }
    // The value -1 passes without a lookup.
    if (level.firstGoalPocketId != -1 && !table->GetPocketById(level.firstGoalPocketId))
        fault("", fmt::format("firstGoalPocketId {} is not a pocket of table {}", level.firstGoalPocketId,
                              level.tableId));
    TableBounds* bounds = table->bounds();
    for (const auto& ball : balls) {
        // Height is dropped, so a ball off the plane is still judged by its x and z.
        glm::vec3 flat(ball.position.x, 0.0f, ball.position.z);
        // A ball gets at most one of the two cushion faults, as the distance is only measured for
        // a ball inside the line. Without bounds both are skipped, and the pockets are still
        // checked.
        if (bounds && !bounds->Contains(flat))
            fault(ball.name, "lies outside the cushion line at " + Vec(ball.position));
        else if (bounds && bounds->ClosestPoint(flat).distance < R)
            fault(ball.name, "overlaps the cushion at " + Vec(ball.position));
        // Pockets are tested whatever the cushion test said, so one ball can have both faults. The
        // distance is taken in x and z alone, and each pocket brings its own clearance.
        for (PocketTrigger* pocket : table->Pockets()) {
            glm::vec3 centre = pocket->transform().position();
            if (glm::distance(glm::vec2(flat.x, flat.z), glm::vec2(centre.x, centre.z)) <
                PositionCheck::PocketClearance(*pocket))
                fault(ball.name, fmt::format("overlaps pocket {} at {}", pocket->Id(), Vec(ball.position)));
        }
    }
    return faults;
}
