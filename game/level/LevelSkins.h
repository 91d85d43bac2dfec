// What the rules ask of the skin store: the level's table shown, prepared and hidden, and the
// name of a cue skin for the analytics. The level folder names no store: the skin store
// implements this and plugs itself into `find` when it wakes. Callers test what Find answers.
#pragma once

#include <string>

class Table;

class LevelSkins {
public:
    /// Shows table `tableId` in the skin of tour `tourId`; null when it cannot be built.
    virtual Table* ShowTable(int tableId, int tourId) = 0;
    /// Builds it ahead, out of sight.
    virtual void PrewarmTable(int tableId, int tourId) = 0;
    virtual void HideCurrentTable() = 0;
    virtual std::string GetCueSkinName(int id) = 0;

    /// Finds the live store; set by the skin store.
    static inline LevelSkins* (*find)() = nullptr;
    static LevelSkins* Find() { return find ? find() : nullptr; }

protected:
    ~LevelSkins() = default;
};
