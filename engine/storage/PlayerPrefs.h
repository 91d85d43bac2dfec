// The game-wide preference store. Application opens it on the data folder at start; anything that
// reads or writes before that (a test without a data folder) gets a store kept in memory.
#pragma once

#include <cstdint>
#include <string>

#include "engine/storage/PreferenceStore.h"

class PlayerPrefs {
public:
    /// File name of the store inside the data folder.
    static constexpr const char* fileName = "prefs.sqlite";

    /// Opens the store at `<dataDir>/prefs.sqlite` (the folder is created when missing).
    static bool OpenIn(const std::string& dataDir);
    /// Opens the store at `file` (":memory:" keeps nothing). When it cannot, a memory store takes
    /// its place and the answer is false.
    static bool Open(const std::string& file);
    static void Close();
    static bool IsOpen() { return store.IsOpen(); }
    /// What is set reaches a file: the store on disk opened, can be written and holds no write
    /// waiting for a retry. False while the player's progress cannot be saved.
    static bool CanSave() { return !inMemoryOnly && !store.IsReadOnly() && store.IsSaved(); }
    /// The store on disk could not be opened and a memory store stands in for this run.
    static bool InMemoryOnly() { return inMemoryOnly; }
    /// Takes a last good copy of the store (after a completed level, say).
    static bool SaveLastGood() { return Store().SaveLastGood(); }
    /// Tries the writes that failed again; true when none is left waiting.
    static bool RetryPending() { return Store().RetryPending(); }
    static PreferenceStore& Store();

    static int32_t GetInt(const std::string& key, int32_t fallback = 0) {
        return Store().GetInt(key, fallback);
    }
    static float GetFloat(const std::string& key, float fallback = 0.0f) {
        return Store().GetFloat(key, fallback);
    }
    static std::string GetString(const std::string& key, const std::string& fallback = "") {
        return Store().GetString(key, fallback);
    }
    static bool SetInt(const std::string& key, int32_t value) { return Store().SetInt(key, value); }
    static bool SetFloat(const std::string& key, float value) { return Store().SetFloat(key, value); }
    static bool SetString(const std::string& key, const std::string& value) {
        return Store().SetString(key, value);
    }
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static bool DeleteKey(const std::string& key) { return Store().DeleteKey(key); }

private:
    static inline PreferenceStore store;
    static inline bool inMemoryOnly = false;
};
