/*
 * Converts between a stored level and a JSON tree of markers, in both directions. FromLevel writes
 * the tree from a level record. Build reads such a tree, fills a LevelGenerator with the top-level
 * values and lets BuildNode recurse through the cue, goal and obstacle branches, making one scene
 * object per node under a common root. The small readers treat a missing key and a null alike, and
 * throw on a value they cannot read, with its JSON path in the message. Build turns these
 * exceptions into a null result and an error text.
 */
#include "game/level/LevelMarkerFile.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Scene.h"
#include "engine/storage/JsonNumber.h"
#include "engine/storage/JsonRecord.h"
#include "game/level/BillardGroupGeneretor.h"
#include "game/level/BillardSample.h"
#include "game/level/LevelGenerator.h"
#include "game/level/VectorJsonConvert.h"

namespace {

// Holds the top-level values while they are read, so a value that is refused throws before Build
// has created anything in the scene.
struct GeneratorValues {
    int32_t levelId = 0;
    int32_t tableId = 0;
    int32_t tableSkin = 0;
    LevelType levelType = LevelType::Normal;
    int32_t cueNumber = 0;
    bool needGoalBillard = false;
    int32_t firstGoalPocketId = -1;
    bool goalDependCueNumber = false;
    bool obstacleDependCueNumber = false;
};

// The level's own ranges: ids, counts, positions in metres, ball numbers as printed.
constexpr CheckedNumber::Range kId{0.0, 100000.0};
constexpr CheckedNumber::Range kCount{0.0, 1000.0};
// Vector passes this range for "forward" as well as "position", so it applies to directions too.
constexpr CheckedNumber::Range kMetres{-10.0, 10.0};
constexpr CheckedNumber::Range kBallNumber{0.0, 15.0};
// Negative values must fit: for goal groups FromLevel can write the balls before a group minus its
// stored threshold, so a first group stored with 2 comes out as 0 - 2 = -2.
constexpr CheckedNumber::Range kDepend{-1000.0, 1000.0};
// A marker tree is a few levels deep (root, group, ball); far deeper is no marker file.
constexpr int kMaxTreeDepth = 32;

void from_json(const nlohmann::json& j, GeneratorValues& v) {
    // Built on the first call and reused by later ones.
    static const auto m = JsonMapping<GeneratorValues>()
                              .Member("levelId", &GeneratorValues::levelId, kId)
                              .Member("tableId", &GeneratorValues::tableId, kId)
                              .Member("tableSkin", &GeneratorValues::tableSkin, kId)
                              .Member("levelType", &GeneratorValues::levelType, {0.0, 2.0})
                              .Member("cueNumber", &GeneratorValues::cueNumber, kCount)
                              .Member("needGoalBillard", &GeneratorValues::needGoalBillard)
                              .Member("firstGoalPocketId", &GeneratorValues::firstGoalPocketId, {-1.0, 99.0})
                              .Member("goalDependCueNumber", &GeneratorValues::goalDependCueNumber)
                              .Member("obstacleDependCueNumber", &GeneratorValues::obstacleDependCueNumber);
    m.Apply(j, v);
}

// Faces `forward`. A direction in the ball plane becomes a turn about y alone, so the marker's
// facing reads back with y exactly 0.
void Face(Transform& t, const glm::vec3& forward) {
    // A direction with almost no length leaves the rotation as it is; normalizing it would divide
    // by about zero.
    if (glm::length(forward) < 1e-6f) return;
    // The turn is measured from +z towards +x: (0, 0, 1) gives 0 and (1, 0, 0) a quarter turn.
    // atan2 does not depend on the length, so this branch needs no normalizing.
    if (forward.y == 0.0f)
        t.SetRotation(glm::angleAxis(std::atan2(forward.x, forward.z), glm::vec3(0, 1, 0)));
    else
        t.SetForward(glm::normalize(forward));
}

// A fault names its place, for example "goalTrans.children[0].position: ...", put together from
// the caller's path and the key.
glm::vec3 Vector(const nlohmann::json& node, const char* key, glm::vec3 fallback, const std::string& path) {
    const nlohmann::json* v = JsonRecord::Find(node, key);
    if (!v || v->is_null()) return fallback;
    std::vector<float> numbers;
    std::string fault;
    if (!JsonNumber::ReadArray(*v, numbers, 0, 3, kMetres, &fault))
        throw JsonRecord::Error(path + "." + key + ": " + fault);
    return VectorJsonConvert::FloatToVector3(numbers);
}

// `out` stays as it was when the key is missing or null, so BuildNode can put the fallback name
// there first and ignore the result.
bool Text(const nlohmann::json& node, const char* key, std::string& out, const std::string& path) {
    const nlohmann::json* v = JsonRecord::Find(node, key);
    if (!v || v->is_null()) return false;
    std::string error;
    if (!JsonRecord::Parse(*v, out, &error)) throw JsonRecord::Error(path + "." + key + ": " + error);
    return true;
}

// The result tells an absent number from a zero, which BuildNode relies on: "number": 0 still
// makes a ball marker, while no "number" makes none.
bool Number(const nlohmann::json& node, const char* key, int32_t& out, CheckedNumber::Range range,
            const std::string& path) {
    const nlohmann::json* v = JsonRecord::Find(node, key);
    if (!v || v->is_null()) return false;
    std::string fault;
    if (!JsonNumber::Read(*v, out, range, &fault)) throw JsonRecord::Error(path + "." + key + ": " + fault);
    return true;
}

// Creates the object for one node, then calls itself for each child with this object's transform
// as the parent. An unnamed child takes its parent's name and its own index from 0: under "Goal"
// the second child is "Goal 1", and that one's first child "Goal 1 0".
GameObject* BuildNode(const nlohmann::json& node, Scene& scene, Transform* parent,
                      const std::string& fallbackName, const std::string& path, int depth = 0) {
    if (!node.is_object()) throw JsonRecord::Error(path + ": expected a marker object");
    // Build hands in its nodes at depth 0, so depth 32 still passes and 33 throws. This bounds the
    // recursion whatever the document holds.
    if (depth > kMaxTreeDepth)
        throw JsonRecord::Error(path + ": markers nest deeper than " + std::to_string(kMaxTreeDepth));
    std::string name = fallbackName;
    Text(node, "name", name, path);
    GameObject* object = scene.CreateObject(name, parent);
    // Placed and turned before it has children, so moving this object cannot shift markers already
    // set below it.
    object->transform().SetPosition(Vector(node, "position", glm::vec3(0.0f), path));
    Face(object->transform(), Vector(node, "forward", glm::vec3(0, 0, 1), path));
    int32_t number = 0;
    if (Number(node, "number", number, kBallNumber, path))
        object->AddComponent<BillardSample>()->number = number;
    int32_t depend = 0;
    if (Number(node, "dependNumber", depend, kDepend, path))
        object->AddComponent<BillardGroupGeneretor>()->groupData.dependNumber = depend;
    if (const nlohmann::json* children = JsonRecord::Find(node, "children");
        children && !children->is_null()) {
        if (!children->is_array()) throw JsonRecord::Error(path + ".children: expected an array");
        for (size_t i = 0; i < children->size(); ++i)
            BuildNode((*children)[i], scene, &object->transform(), name + " " + std::to_string(i),
                      path + ".children[" + std::to_string(i) + "]", depth + 1);
    }
    return object;
}

}  // namespace

nlohmann::json LevelMarkerFile::FromLevel(const LevelData& level) {
    // The vectors go through the record's own JSON conversion, so "position" and "forward" hold
    // what the level data stores as "positionArray" and "targetArray".
    auto ball = [](const BillardInitData& b, const std::string& name) {
        nlohmann::json node = nlohmann::json(b);
        return nlohmann::json{{"name", name},
                              {"number", b.number},
                              {"position", node["positionArray"]},
                              {"forward", node["targetArray"]}};
    };
    auto groups = [&](const std::vector<BillardGroupData>& list, const char* kind, bool countBack) {
        nlohmann::json children = nlohmann::json::array();
        // Balls in the groups already written; a group's own balls are added only after its number
        // is worked out.
        int32_t before = 0;
        for (size_t g = 0; g < list.size(); ++g) {
            nlohmann::json balls = nlohmann::json::array();
            for (const auto& b : list[g].initDatas)
                balls.push_back(ball(b, "Ball " + std::to_string(b.number)));
            // Counting back with groups of 3 and 2 balls: a second group stored with 1 is written
            // as 3 - 1 = 2, and a third stored with 5 as 5 - 5 = 0.
            const int32_t designer = countBack ? before - list[g].dependNumber : list[g].dependNumber;
            children.push_back({{"name", std::string(kind) + " group " + std::to_string(g + 1)},
                                {"dependNumber", designer},
                                {"children", balls}});
            before += static_cast<int32_t>(list[g].initDatas.size());
        }
        return nlohmann::json{{"name", kind}, {"children", children}};
    };
    // The keys must match those that from_json and Build look up. Goal groups are counted back
    // only when they do not depend on the cue number; obstacle groups keep their stored number.
    nlohmann::json doc = {{"levelId", level.id},
                          {"tableId", level.tableId},
                          {"tableSkin", level.tableSkin},
                          {"levelType", level.levelType},
                          {"cueNumber", level.cueNumber},
                          {"needGoalBillard", level.goalType != GoalType::Normal},
                          {"firstGoalPocketId", level.firstGoalPocketId},
                          {"goalDependCueNumber", level.goalDependCueNumber},
                          {"obstacleDependCueNumber", level.obstacleDependCueNumber},
                          {"goalTrans", groups(level.goalGroupDatas, "Goal", !level.goalDependCueNumber)},
                          {"obstacleTrans", groups(level.obstacleGroupDatas, "Obstacle", false)}};
    // Without cue data the key is left out, and Build then makes no cue marker.
    if (level.cueBillardData) doc["cueBillard"] = ball(*level.cueBillardData, "Cue");
    return doc;
}

LevelGenerator* LevelMarkerFile::Build(const nlohmann::json& doc, Scene& scene, std::string* error) {
    try {
        GeneratorValues values;
        if (!doc.is_object()) throw JsonRecord::Error("expected a marker file object");
        from_json(doc, values);
        GameObject* root = scene.CreateObject("LevelGenerator");
        auto* generator = root->AddComponent<LevelGenerator>();
        generator->levelId = values.levelId;
        generator->tableId = values.tableId;
        generator->tableSkin = values.tableSkin;
        generator->levelType = values.levelType;
        generator->cueNumber = values.cueNumber;
        generator->needGoalBillard = values.needGoalBillard;
        generator->firstGoalPocketId = values.firstGoalPocketId;
        generator->goalDependCueNumber = values.goalDependCueNumber;
        generator->obstacleDependCueNumber = values.obstacleDependCueNumber;
        if (const nlohmann::json* cue = JsonRecord::Find(doc, "cueBillard"); cue && !cue->is_null()) {
            GameObject* marker = BuildNode(*cue, scene, &root->transform(), "Cue", "cueBillard");
            // BuildNode adds a BillardSample only to a node with a "number". A cue marker may come
            // without one, so the component is added here and the generator's pointer is set
            // either way.
            generator->cueBillard = marker->GetComponent<BillardSample>();
            if (!generator->cueBillard) generator->cueBillard = marker->AddComponent<BillardSample>();
        }
        // The generator gets the transform of the branch's top object, with the group markers as
        // its children. A missing or null branch leaves goalTrans untouched.
        if (const nlohmann::json* goals = JsonRecord::Find(doc, "goalTrans"); goals && !goals->is_null())
            generator->goalTrans =
                &BuildNode(*goals, scene, &root->transform(), "Goal", "goalTrans")->transform();
        if (const nlohmann::json* obstacles = JsonRecord::Find(doc, "obstacleTrans");
            obstacles && !obstacles->is_null())
            generator->obstacleTrans =
                &BuildNode(*obstacles, scene, &root->transform(), "Obstacle", "obstacleTrans")->transform();
        return generator;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}
