// Checks a level before it ships: it decodes and parses, has a cue ball and a goal ball, names a
// packaged table, every ball lies inside that table's cushion line, clear of the pockets and of
// the balls that share the table with it, the goal pocket is one of the table's, and the goal
// type fits the goal sequence. Tables are built into the active scene (a headless application
// serves), once per table id.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/level/LevelData.h"
#include "game/table/TableAtlasSO.h"

class Table;

class LevelValidator {
public:
    struct Fault {
        /// The ball at fault ("cue ball", "goal ball 5 (group 1, #2)"), or empty for the level.
        std::string ball;
        std::string text;
    };

    /// Faults of a scrambled level file.
    std::vector<Fault> CheckFile(const std::vector<uint8_t>& bytes);
    /// Faults of a parsed record.
    std::vector<Fault> Check(const LevelData& level);

private:
    Table* TableFor(int32_t tableId);

    TableAtlasSO atlas;
    std::map<int32_t, Table*> tables;
};
