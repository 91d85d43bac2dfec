// A key-value store of int32, float32 and text values in one SQLite file. Every Set is written
// through before it returns (WAL, synchronous=NORMAL), so a killed process loses nothing that was
// set. PlayerPrefs is the game-wide instance; tests may open their own.
//
// Damage: a file is checked whole when it opens (SQLite's integrity check, and a seal: a digest
// of every row kept beside them and renewed in the same transaction as each write, so a changed
// byte that still reads as a valid file is caught too). A damaged file is set aside under a
// timestamped name and its last good copy takes its place, or a fresh store starts when there is
// none. The last good copy ("<path>.last-good") is taken when the store opens sound, every
// `writesPerCopy` writes and whenever the owner asks (the game does after each completed level);
// a copy is checked before it replaces the previous one.
//
// Failed writes: a write that fails is tried again at once, then kept in memory (reads see it) and
// tried again with every later write and every RetryPending, until the file takes it. IsSaved
// tells whether everything set has reached the file.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

class PreferenceStore {
public:
    /// Called after every write that reached the file; a platform whose files live elsewhere (the
    /// browser's IndexedDB) sets it to flush them there.
    static inline std::function<void()> onWritten;
    /// What opening did about a damaged file.
    enum class Recovery {
        None,      ///< the file was sound (or new)
        Restored,  ///< set aside; the last good copy took its place
        Fresh,     ///< set aside; no sound copy, so the store starts empty
    };

    /// Suffix of the last good copy beside the store file.
    static constexpr const char* lastGoodSuffix = ".last-good";
    /// Writes between two last good copies.
    static constexpr int writesPerCopy = 50;
    /// Attempts of one write before it waits in memory for a retry.
    static constexpr int writeAttempts = 3;

    PreferenceStore() = default;
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// Opens (or creates) the store at `path`; a damaged file there is renamed to
    /// "<path>.damaged-<UTC timestamp>" and replaced by its last good copy, or by a fresh store.
    /// ":memory:" keeps nothing on disk. False only when no store at all can be opened (logged).
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return db != nullptr; }
    const std::string& Path() const { return path; }
    /// Where the last damaged file was moved, or empty.
    const std::string& SetAsidePath() const { return setAside; }
    Recovery LastRecovery() const { return recovery; }
    /// The file can be read but not written (a read-only file or folder); said in the log at open.
    bool IsReadOnly() const { return readOnly; }
    /// Every value set has reached the file.
    bool IsSaved() const { return pending.empty(); }

    /// Stored value, or `fallback` when the key is absent or holds another kind.
    int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;

    /// Written to disk before returning; false when the write failed (logged): the value is then
    /// kept in memory and written by a later retry.
    bool SetInt(const std::string& key, int32_t value);
    bool SetFloat(const std::string& key, float value);
    bool SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    bool DeleteKey(const std::string& key);

    /// Tries the writes that failed again; true when none is left waiting.
    bool RetryPending();
    /// Copies the store to "<path>.last-good" through SQLite's backup, checks the copy and only
    /// then replaces the previous one. False (logged) when there is nothing sound to copy.
    bool SaveLastGood();
    std::string LastGoodPath() const { return path + lastGoodSuffix; }

private:
    /// A value waiting to be written; monostate stands for a deletion.
    using Value = std::variant<std::monostate, int32_t, float, std::string>;
    enum class Opened { Ok, Damaged, Failed };
    Opened OpenFile();
    bool RestoreLastGood();
    void SetAside();
    bool Put(const std::string& key, const Value& value);
    bool WriteOnce(const std::string& key, const Value& value);
    const Value* Pending(const std::string& key) const;
    bool Lookup(const std::string& key, int wantedType) const;

    sqlite3* db = nullptr;
    sqlite3_stmt* selectStmt = nullptr;
    sqlite3_stmt* upsertStmt = nullptr;
    sqlite3_stmt* deleteStmt = nullptr;
    std::string path;
    std::string setAside;
    /// Why OpenFile found the file damaged, when SQLite itself gave no error.
    std::string damage;
    Recovery recovery = Recovery::None;
    bool readOnly = false;
    bool retrying = false;
    int writesSinceCopy = 0;
    std::map<std::string, Value> pending;
};
