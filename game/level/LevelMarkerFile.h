// The marker file of the level authoring tool: a JSON scene of markers with the designer's values
// for the generator.
//
//   { "levelId": 3, "tableId": 1, "tableSkin": 1, "levelType": 0, "cueNumber": 4,
//     "needGoalBillard": false, "firstGoalPocketId": -1,
//     "goalDependCueNumber": false, "obstacleDependCueNumber": false,
//     "cueBillard": { "position": [0, 0, -0.5], "forward": [0, 0, 1] },
//     "goalTrans": { "children": [ { "name": "Group 1", "dependNumber": 0, "children": [
//         { "name": "Ball 3", "number": 3, "position": [0.1, 0, 0.3] } ] } ] },
//     "obstacleTrans": { "children": [ ... ] } }
//
// A node with "number" is a ball marker, one with "dependNumber" a group marker; any node may
// have a "name", a world "position" and a facing "forward" (default +z) and "children".
#pragma once

#include <nlohmann/json.hpp>
#include <string>

class LevelGenerator;
class Scene;

struct LevelData;

class LevelMarkerFile {
public:
    /// The marker file that generates `level` again: the generator's values as InitData loads
    /// them, one marker per placement, and each goal group's designer value counted back from
    /// its stored threshold.
    static nlohmann::json FromLevel(const LevelData& level);
    /// Builds the generator and its markers in `scene`; null with `error` set when the document
    /// is not a marker file.
    static LevelGenerator* Build(const nlohmann::json& doc, Scene& scene, std::string* error);
};
