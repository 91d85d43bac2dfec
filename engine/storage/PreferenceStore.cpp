#include "engine/storage/PreferenceStore.h"

#include <sqlite3.h>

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
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";

std::string UtcStamp() {
    std::time_t now = static_cast<std::time_t>(Time::UtcNow());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
    return text;
}

bool QuickCheckOk(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK) return false;
    bool ok = sqlite3_step(stmt) == SQLITE_ROW;
    if (ok) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        ok = text && std::string(reinterpret_cast<const char*>(text)) == "ok";
    }
    sqlite3_finalize(stmt);
    return ok;
}
}  // namespace

PreferenceStore::~PreferenceStore() { Close(); }

void PreferenceStore::Close() {
    for (sqlite3_stmt** stmt : {&selectStmt, &upsertStmt, &deleteStmt}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db) sqlite3_close(db);
    db = nullptr;
}

bool PreferenceStore::Open(const std::string& file) {
    Close();
    path = file;
    setAside.clear();
    Opened result = OpenFile();
    if (result == Opened::Ok) return true;
    const std::string reason = db ? sqlite3_errmsg(db) : "cannot open";
    Close();
    if (result == Opened::Failed || path == ":memory:") {
        // Locked, unreadable or in a missing folder: the file may be sound, so it stays where it is.
        Log::Error("Preference store {} cannot be opened: {}", path, reason);
        return false;
    }
    SetAside();
    Log::Error("Preference store {} is damaged ({}); set aside as {}, starting a fresh store", path, reason,
               setAside.empty() ? "(could not move it)" : setAside);
    if (setAside.empty()) return false;
    if (OpenFile() == Opened::Ok) return true;
    Log::Error("Preference store {} cannot be created: {}", path, db ? sqlite3_errmsg(db) : "cannot open");
    Close();
    return false;
}

PreferenceStore::Opened PreferenceStore::OpenFile() {
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return Opened::Failed;
    sqlite3_busy_timeout(db, 2000);
    auto verdict = [this](int rc) {
        int primary = rc & 0xff;
        return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT ||
                       primary == SQLITE_ERROR  // a foreign schema under our table name
                   ? Opened::Damaged
                   : Opened::Failed;
    };
    if (int rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr); rc != SQLITE_OK) return verdict(rc);
    if (!QuickCheckOk(db)) return Opened::Damaged;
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
    std::string base = path + ".damaged-" + UtcStamp();
    std::string target = base;
    for (int n = 1; fs::exists(target, ec) && n < 1000; ++n) target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) {
        Log::Error("Preference store {} cannot be moved aside: {}", path, ec.message());
        return;
    }
    setAside = target;
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, target + suffix, ec);
    }
}

bool PreferenceStore::Lookup(const std::string& key, int wantedType) const {
    if (!selectStmt) return false;
    sqlite3_reset(selectStmt);
    sqlite3_bind_text(selectStmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(selectStmt);
    if (rc == SQLITE_ROW) return wantedType == 0 || sqlite3_column_type(selectStmt, 0) == wantedType;
    if (rc != SQLITE_DONE) Log::Error("Preference store read of {} failed: {}", key, sqlite3_errmsg(db));
    return false;
}

int32_t PreferenceStore::GetInt(const std::string& key, int32_t fallback) const {
    int32_t value = Lookup(key, SQLITE_INTEGER) ? sqlite3_column_int(selectStmt, 0) : fallback;
    if (selectStmt) sqlite3_reset(selectStmt);
    return value;
}

float PreferenceStore::GetFloat(const std::string& key, float fallback) const {
    float value =
        Lookup(key, SQLITE_FLOAT) ? static_cast<float>(sqlite3_column_double(selectStmt, 0)) : fallback;
    if (selectStmt) sqlite3_reset(selectStmt);
    return value;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
    std::string value = fallback;
    if (Lookup(key, SQLITE_TEXT)) {
        const unsigned char* text = sqlite3_column_text(selectStmt, 0);
        value.assign(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(sqlite3_column_bytes(selectStmt, 0)));
    }
    if (selectStmt) sqlite3_reset(selectStmt);
    return value;
}

bool PreferenceStore::HasKey(const std::string& key) const {
    bool found = Lookup(key, 0);
    if (selectStmt) sqlite3_reset(selectStmt);
    return found;
}

bool PreferenceStore::Written(int rc, const std::string& key) {
    if (rc == SQLITE_DONE) {
        if (onWritten) onWritten();
        return true;
    }
    Log::Error("Preference store write of {} failed: {}", key, sqlite3_errmsg(db));
    return false;
}

bool PreferenceStore::SetInt(const std::string& key, int32_t value) {
    if (!upsertStmt) return false;
    sqlite3_reset(upsertStmt);
    sqlite3_bind_text(upsertStmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(upsertStmt, 2, value);
    bool ok = Written(sqlite3_step(upsertStmt), key);
    sqlite3_reset(upsertStmt);
    return ok;
}

bool PreferenceStore::SetFloat(const std::string& key, float value) {
    if (!upsertStmt) return false;
    sqlite3_reset(upsertStmt);
    sqlite3_bind_text(upsertStmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // A float widens to a double exactly, so the column holds the 32-bit value and nothing more.
    sqlite3_bind_double(upsertStmt, 2, static_cast<double>(value));
    bool ok = Written(sqlite3_step(upsertStmt), key);
    sqlite3_reset(upsertStmt);
    return ok;
}

bool PreferenceStore::SetString(const std::string& key, const std::string& value) {
    if (!upsertStmt) return false;
    sqlite3_reset(upsertStmt);
    sqlite3_bind_text(upsertStmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsertStmt, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    bool ok = Written(sqlite3_step(upsertStmt), key);
    sqlite3_reset(upsertStmt);
    return ok;
}

bool PreferenceStore::DeleteKey(const std::string& key) {
    if (!deleteStmt) return false;
    sqlite3_reset(deleteStmt);
    sqlite3_bind_text(deleteStmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool ok = Written(sqlite3_step(deleteStmt), key);
    sqlite3_reset(deleteStmt);
    return ok;
}
