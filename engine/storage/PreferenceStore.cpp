/*
 * Keeps typed preferences in an SQLite file and recovers when that file is damaged. Open runs
 * OpenFile, which checks integrity and seal and prepares the statements; on damage it moves the
 * file away, brings back the last good copy if that is sound, and runs OpenFile once more. The
 * setters and DeleteKey go through Put to WriteOnce, which changes the row and the seal together;
 * a value the file refuses waits in the pending map. The getters ask that map first, then the
 * shared select statement. Nothing here takes a lock, so calls on one store must not overlap
 * between threads.
 */
#include "engine/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace fs = std::filesystem;

namespace {
// The value column has no declared type, so SQLite keeps each value's own kind.
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS seal (id INTEGER PRIMARY KEY CHECK (id = 1), digest INTEGER NOT NULL);";

// The text is 16 characters plus the terminator, which fits the buffer. It has no colons or
// slashes, so it can be part of a file name.
std::string UtcStamp() {
    std::time_t now = static_cast<std::time_t>(Time::UtcNow());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
    return text;
}

/// A free name beside `base` ("base", then "base-1", ...).
std::string FreeName(const std::string& base) {
    std::error_code ec;
    std::string target = base;
    // If base is taken and base-1 is free, the first pass sets base-1 and the second check ends
    // the loop. The bound on n keeps the search finite.
    for (int n = 1; fs::exists(target, ec) && n < 1000; ++n) target = base + "-" + std::to_string(n);
    return target;
}

bool IntegrityOk(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) != SQLITE_OK) return false;
    bool ok = sqlite3_step(stmt) == SQLITE_ROW;
    if (ok) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        ok = text && std::strcmp(reinterpret_cast<const char*>(text), "ok") == 0;
        // A sound file answers one row.
        ok = ok && sqlite3_step(stmt) == SQLITE_DONE;
    }
    sqlite3_finalize(stmt);
    return ok;
}

/// FNV-1a over every row in key order, with each value's kind: one changed byte changes it.
bool Digest(sqlite3* db, int64_t& out) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs ORDER BY key", -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int column = 0; column < 2; ++column) {
            // The kind goes in ahead of the value, so the integer 1 and the text "1" give
            // different digests.
            const unsigned char type = static_cast<unsigned char>(sqlite3_column_type(stmt, column));
            mix(&type, 1);
            if (type == SQLITE_INTEGER) {
                const int64_t v = sqlite3_column_int64(stmt, column);
                mix(&v, sizeof v);
            } else if (type == SQLITE_FLOAT) {
                const double v = sqlite3_column_double(stmt, column);
                mix(&v, sizeof v);
            } else if (type != SQLITE_NULL) {
                const void* bytes = sqlite3_column_blob(stmt, column);
                const int size = sqlite3_column_bytes(stmt, column);
                // The length goes in before the bytes, so a boundary that moves between
                // neighbours, such as "ab" with "c" against "a" with "bc", changes the digest.
                mix(&size, sizeof size);
                if (size > 0) mix(bytes, static_cast<size_t>(size));
            }
        }
    }
    sqlite3_finalize(stmt);
    // SQLite integers are signed, so the same 64 bits are kept as int64; a hash with its top bit
    // set is simply stored as a negative number.
    out = static_cast<int64_t>(hash);
    // A loop that ended on an error has hashed only some of the rows, so the digest counts only
    // when the last step was SQLITE_DONE.
    return rc == SQLITE_DONE;
}

// Rereads the whole table through Digest, so the cost of each write grows with the number of rows.
// WriteOnce calls this inside its transaction; OpenFile calls it outside one, where the insert
// commits by itself.
bool WriteSeal(sqlite3* db) {
    int64_t digest = 0;
    if (!Digest(db, digest)) return false;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO seal (id, digest) VALUES (1, ?1)", -1, &stmt,
                           nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_int64(stmt, 1, digest);
    const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_finalize(stmt);
    return ok;
}

enum class Seal { Matches, Missing, Broken };

Seal CheckSeal(sqlite3* db) {
    int64_t digest = 0;
    // A prefs table that is absent or cannot be read to the end gives no digest, and that counts
    // as Broken rather than Missing.
    if (!Digest(db, digest)) return Seal::Broken;
    sqlite3_stmt* stmt = nullptr;
    // No seal table: a store from before seals, opened read-only.
    if (sqlite3_prepare_v2(db, "SELECT digest FROM seal WHERE id = 1", -1, &stmt, nullptr) != SQLITE_OK)
        return Seal::Missing;
    // Missing also covers a seal table without a row, which is what a file just created by kSchema
    // has.
    Seal verdict = Seal::Missing;
    if (sqlite3_step(stmt) == SQLITE_ROW)
        verdict = sqlite3_column_type(stmt, 0) == SQLITE_INTEGER && sqlite3_column_int64(stmt, 0) == digest
                      ? Seal::Matches
                      : Seal::Broken;
    sqlite3_finalize(stmt);
    return verdict;
}

/// A file that is a sound store: it passes the integrity check and its seal matches.
bool SoundCopy(const std::string& file) {
    sqlite3* copy = nullptr;
    // The order matters: rows are hashed only once the integrity check has passed. A missing seal
    // is not enough here, although OpenFile accepts one and writes it.
    bool ok = sqlite3_open_v2(file.c_str(), &copy, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
              IntegrityOk(copy) && CheckSeal(copy) == Seal::Matches;
    // SQLite usually hands back a connection even when opening fails, so it is closed on both
    // outcomes; closing a null one does nothing.
    sqlite3_close(copy);
    return ok;
}
}  // namespace

PreferenceStore::~PreferenceStore() { Close(); }

void PreferenceStore::Close() {
    // The statements go first, because sqlite3_close refuses to close a connection that still has
    // unfinalized ones. Finalizing a null statement does nothing, so a second Close is harmless.
    for (sqlite3_stmt** stmt : {&selectStmt, &upsertStmt, &deleteStmt}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db) sqlite3_close(db);
    db = nullptr;
    readOnly = false;
    // Values still waiting are dropped here, so a caller who wants them in the file must get
    // RetryPending to succeed before closing or reopening. The path, setAside and recovery
    // survive, and Open relies on the path after its own Close.
    pending.clear();
}

bool PreferenceStore::Open(const std::string& file) {
    Close();
    path = file;
    setAside.clear();
    recovery = Recovery::None;
    writesSinceCopy = 0;
    Opened result = OpenFile();
    if (result == Opened::Ok) {
        if (readOnly)
            Log::Error("Preference store {} is read-only: progress cannot be saved", path);
        else if (path != ":memory:")
            SaveLastGood();
        return true;
    }
    // The message belongs to the connection, so it is copied before Close releases it. OpenFile
    // leaves db open on failure for this purpose.
    const std::string reason = !damage.empty() ? damage : db ? sqlite3_errmsg(db) : "cannot open";
    Close();
    if (result == Opened::Failed || path == ":memory:") {
        // Locked, unreadable or in a missing folder: the file may be sound, so it stays where it is.
        Log::Error("Preference store {} cannot be opened: {}", path, reason);
        return false;
    }
    // SetAside reports through setAside, which stays empty when the move failed. Open must stop
    // then, since RestoreLastGood overwrites whatever is at the path and would destroy the damaged
    // file.
    SetAside();
    if (setAside.empty()) {
        Log::Error("Preference store {} is damaged ({}) and cannot be moved aside", path, reason);
        return false;
    }
    const bool restored = RestoreLastGood();
    recovery = restored ? Recovery::Restored : Recovery::Fresh;
    if (restored)
        Log::Error("Preference store {} is damaged ({}); set aside as {}, restored from its last good copy",
                   path, reason, setAside);
    else
        Log::Error("Preference store {} is damaged ({}); set aside as {}, starting a fresh store", path,
                   reason, setAside);
    // After a restore this puts the copy through the same checks; otherwise it creates a new file
    // at the now free path. A second failure ends in false rather than another recovery, so Open
    // cannot loop.
    if (OpenFile() == Opened::Ok) return true;
    Log::Error("Preference store {} cannot be created: {}", path, db ? sqlite3_errmsg(db) : "cannot open");
    Close();
    return false;
}

PreferenceStore::Opened PreferenceStore::OpenFile() {
    damage.clear();
    // SQLite reads little of the file at this point, so damage usually shows only at the
    // statements below.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return Opened::Failed;
    // A statement that meets another connection's lock waits up to 2000 ms before it gives up as
    // busy.
    sqlite3_busy_timeout(db, 2000);
    readOnly = sqlite3_db_readonly(db, "main") == 1;
    auto verdict = [this](int rc) {
        // Extended codes carry the primary code in their low eight bits: 267, a kind of
        // corruption, gives 267 & 0xff = 11, which is SQLITE_CORRUPT.
        int primary = rc & 0xff;
        return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT ||
                       primary == SQLITE_ERROR  // a foreign schema under our table name
                   ? Opened::Damaged
                   : Opened::Failed;
    };
    // A read-only file is read as it is: nothing may be created in it.
    if (!readOnly) {
        if (int rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr); rc != SQLITE_OK)
            return verdict(rc);
    }
    if (!IntegrityOk(db)) {
        damage = "the integrity check fails";
        return Opened::Damaged;
    }
    switch (CheckSeal(db)) {
        case Seal::Broken:
            damage = "its rows do not match their seal";
            return Opened::Damaged;
        case Seal::Missing:
            // A store from before seals, or a new one: sealed as it stands.
            if (!readOnly && !WriteSeal(db)) return verdict(sqlite3_errcode(db));
            break;
        case Seal::Matches:
            break;
    }
    // Prepared only after the checks have passed. Lookup and Put test these pointers, so a closed
    // store answers with fallbacks and refuses writes.
    bool prepared =
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &selectStmt, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(db,
                           "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                           "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                           -1, &upsertStmt, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &deleteStmt, nullptr) == SQLITE_OK;
    return prepared ? Opened::Ok : verdict(sqlite3_errcode(db));
}

void PreferenceStore::SetAside() {
    // The journal files belong to the damaged file: they move with it, so the fresh store never
    // replays them. Nothing is deleted.
    std::error_code ec;
    std::string target = FreeName(path + ".damaged-" + UtcStamp());
    fs::rename(path, target, ec);
    if (ec) {
        Log::Error("Preference store {} cannot be moved aside: {}", path, ec.message());
        return;
    }
    // Set only once the main file has moved, because Open reads a non-empty value as success.
    setAside = target;
    // SQLite finds a log by the database's name plus the suffix, so with the same suffixes the
    // set-aside file still has its own log beside it.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, target + suffix, ec);
    }
}

bool PreferenceStore::RestoreLastGood() {
    std::error_code ec;
    const std::string copy = LastGoodPath();
    if (!fs::exists(copy, ec)) return false;
    if (!SoundCopy(copy)) {
        // Kept for whoever wants to look, but never restored.
        const std::string target = FreeName(copy + ".damaged-" + UtcStamp());
        fs::rename(copy, target, ec);
        Log::Error("The last good copy {} of the preference store is damaged too; set aside as {}", copy,
                   ec ? "(could not move it)" : target);
        return false;
    }
    // Copied rather than moved, so the last good copy is still there if the store is damaged again
    // before the next one is made.
    fs::copy_file(copy, path, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        Log::Error("The last good copy {} cannot be restored: {}", copy, ec.message());
        return false;
    }
    return true;
}

// Builds the copy in a scratch file, checks it, and only then renames it over the previous copy,
// which stays untouched until that moment.
bool PreferenceStore::SaveLastGood() {
    if (!db || path == ":memory:") return false;
    // Reset before the outcome is known, so a copy that fails is next tried by Put after another
    // writesPerCopy writes and not on each one.
    writesSinceCopy = 0;
    const std::string copy = LastGoodPath();
    const std::string scratch = copy + ".tmp";
    std::error_code ec;
    fs::remove(scratch, ec);  // a copy left half made by a killed process
    sqlite3* target = nullptr;
    bool ok = sqlite3_open_v2(scratch.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", db, "main");
        // A page count of -1 copies the whole database in one step.
        ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        // The finish call stands left of the && so that it runs, and releases the backup, even
        // when the step failed.
        ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
        // A single file, without the live store's write-ahead log, so it is copied as it is.
        ok = ok && sqlite3_exec(target, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    const std::string reason = target ? sqlite3_errmsg(target) : "cannot open";
    sqlite3_close(target);
    // The scratch connection is closed by now, so SoundCopy judges the file as a later restore
    // would find it.
    ok = ok && SoundCopy(scratch);
    if (ok) fs::rename(scratch, copy, ec);
    if (!ok || ec) {
        fs::remove(scratch, ec);
        Log::Error("The last good copy {} of the preference store cannot be made: {}", copy,
                   ok ? ec.message() : reason);
        return false;
    }
    return true;
}

// Null means nothing is waiting for the key. A monostate behind the pointer is a waiting deletion,
// which callers must treat as an absent key. The pointer lasts only until its entry is erased.
const PreferenceStore::Value* PreferenceStore::Pending(const std::string& key) const {
    auto it = pending.find(key);
    return it == pending.end() ? nullptr : &it->second;
}

// On true, selectStmt stands on the found row: the caller reads column 0 and then resets the
// statement, which ends the read. A wantedType of 0 accepts each kind, since SQLite's type codes
// start at 1.
bool PreferenceStore::Lookup(const std::string& key, int wantedType) const {
    if (!selectStmt) return false;
    // A statement that has been stepped takes no new bindings until it is reset.
    sqlite3_reset(selectStmt);
    sqlite3_bind_text(selectStmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(selectStmt);
    if (rc == SQLITE_ROW) return wantedType == 0 || sqlite3_column_type(selectStmt, 0) == wantedType;
    if (rc != SQLITE_DONE) Log::Error("Preference store read of {} failed: {}", key, sqlite3_errmsg(db));
    return false;
}

// A waiting entry decides alone. If the file holds 5 and a SetFloat on the same key is waiting,
// the answer is the fallback, not 5.
int32_t PreferenceStore::GetInt(const std::string& key, int32_t fallback) const {
    if (const Value* v = Pending(key))
        return std::holds_alternative<int32_t>(*v) ? std::get<int32_t>(*v) : fallback;
    int32_t value = Lookup(key, SQLITE_INTEGER) ? sqlite3_column_int(selectStmt, 0) : fallback;
    if (selectStmt) sqlite3_reset(selectStmt);
    return value;
}

float PreferenceStore::GetFloat(const std::string& key, float fallback) const {
    if (const Value* v = Pending(key))
        return std::holds_alternative<float>(*v) ? std::get<float>(*v) : fallback;
    // The kind must match exactly: a 1 stored by SetInt is an INTEGER, so this returns the
    // fallback for it instead of 1.0.
    float value =
        Lookup(key, SQLITE_FLOAT) ? static_cast<float>(sqlite3_column_double(selectStmt, 0)) : fallback;
    if (selectStmt) sqlite3_reset(selectStmt);
    return value;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
    if (const Value* v = Pending(key))
        return std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : fallback;
    std::string value = fallback;
    if (Lookup(key, SQLITE_TEXT)) {
        // The size is asked after the text, so it counts the bytes of that same text, and
        // assigning by size keeps embedded zero bytes. The copy is made before the reset, which
        // invalidates the pointer.
        const unsigned char* text = sqlite3_column_text(selectStmt, 0);
        value.assign(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(sqlite3_column_bytes(selectStmt, 0)));
    }
    if (selectStmt) sqlite3_reset(selectStmt);
    return value;
}

bool PreferenceStore::HasKey(const std::string& key) const {
    if (const Value* v = Pending(key)) return !std::holds_alternative<std::monostate>(*v);
    bool found = Lookup(key, 0);
    if (selectStmt) sqlite3_reset(selectStmt);
    return found;
}

// Needs prepared statements, which Put and RetryPending check first. Deleting an absent key also
// succeeds, as the statement still ends in SQLITE_DONE.
bool PreferenceStore::WriteOnce(const std::string& key, const Value& value) {
    // The value and the seal change in one transaction, so a sound file always matches its seal.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    // For a deletion none of the get_if branches below match, so only the key is bound.
    sqlite3_stmt* stmt = std::holds_alternative<std::monostate>(value) ? deleteStmt : upsertStmt;
    sqlite3_reset(stmt);
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const auto* i = std::get_if<int32_t>(&value)) sqlite3_bind_int64(stmt, 2, *i);
    // A float widens to a double exactly, so the column holds the 32-bit value and nothing more.
    if (const auto* f = std::get_if<float>(&value)) sqlite3_bind_double(stmt, 2, static_cast<double>(*f));
    if (const auto* s = std::get_if<std::string>(&value))
        sqlite3_bind_text(stmt, 2, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    bool ok = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_reset(stmt);
    ok = ok && WriteSeal(db) && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    // Some errors make SQLite roll back by itself; autocommit is off only while the transaction is
    // still open, and leaving it open would make the next BEGIN fail.
    if (!ok && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

bool PreferenceStore::Put(const std::string& key, const Value& value) {
    if (!upsertStmt) return false;
    // An older waiting value for this key must go first. Left in place, it would hide the new
    // value from the getters and overwrite it on a later retry.
    pending.erase(key);
    RetryPending();
    bool ok = false;
    // While another process holds the write lock, each attempt can wait out the 2 s busy time-out,
    // so three attempts can block the caller for about 6 s.
    for (int attempt = 0; attempt < writeAttempts && !ok; ++attempt) ok = WriteOnce(key, value);
    if (!ok) {
        Log::Error("Preference store write of {} failed: {}", key, sqlite3_errmsg(db));
        pending[key] = value;
        return false;
    }
    // The result of the periodic copy does not affect the answer: the value itself is already
    // committed.
    if (++writesSinceCopy >= writesPerCopy) SaveLastGood();
    if (onWritten) onWritten();
    return true;
}

bool PreferenceStore::RetryPending() {
    if (retrying || pending.empty() || !upsertStmt) return pending.empty();
    retrying = true;
    // Goes in key order, which is fine because the map holds one value per key. Each entry gets
    // one attempt, and the first failure ends the pass with the rest still waiting.
    for (auto it = pending.begin(); it != pending.end();) {
        if (!WriteOnce(it->first, it->second)) break;
        Log::Info("Preference store wrote {} on a retry", it->first);
        it = pending.erase(it);
    }
    retrying = false;
    return pending.empty();
}

// The argument's type picks the variant's alternative and so the kind SQLite stores. Setting a key
// with another setter therefore replaces its kind as well as its value.
bool PreferenceStore::SetInt(const std::string& key, int32_t value) { return Put(key, value); }
bool PreferenceStore::SetFloat(const std::string& key, float value) { return Put(key, value); }
bool PreferenceStore::SetString(const std::string& key, const std::string& value) { return Put(key, value); }
bool PreferenceStore::DeleteKey(const std::string& key) { return Put(key, std::monostate{}); }
