// A key-value store of int32, float32 and text values in one SQLite file. Every Set is written
// through before it returns (WAL, synchronous=NORMAL), so a killed process loses nothing that was
// set. A file that is not a readable store is set aside under a timestamped name and a fresh one
// starts. PlayerPrefs is the game-wide instance; tests may open their own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

class PreferenceStore {
public:
    /// Called after every write that reached the file; a platform whose files live elsewhere (the
    /// browser's IndexedDB) sets it to flush them there.
    static inline std::function<void()> onWritten;

    PreferenceStore() = default;
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// Opens (or creates) the store at `path`; a damaged file there is renamed to
    /// "<path>.damaged-<UTC timestamp>" and a fresh store starts. ":memory:" keeps nothing on disk.
    /// False only when no store at all can be opened (the error is logged).
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return db != nullptr; }
    const std::string& Path() const { return path; }
    /// Where the last damaged file was moved, or empty.
    const std::string& SetAsidePath() const { return setAside; }

    /// Stored value, or `fallback` when the key is absent or holds another kind.
    int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;

    /// Written to disk before returning; false when the write failed (logged).
    bool SetInt(const std::string& key, int32_t value);
    bool SetFloat(const std::string& key, float value);
    bool SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    bool DeleteKey(const std::string& key);

private:
    enum class Opened { Ok, Damaged, Failed };
    Opened OpenFile();
    void SetAside();
    bool Written(int rc, const std::string& key);
    bool Lookup(const std::string& key, int wantedType) const;

    sqlite3* db = nullptr;
    sqlite3_stmt* selectStmt = nullptr;
    sqlite3_stmt* upsertStmt = nullptr;
    sqlite3_stmt* deleteStmt = nullptr;
    std::string path;
    std::string setAside;
};
