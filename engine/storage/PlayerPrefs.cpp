/*
 * Opens and closes the one shared store, falling back to memory when the file fails and opening a
 * memory store on first use if none is open.
 */
#include "engine/storage/PlayerPrefs.h"

#include <filesystem>

#include "engine/core/Log.h"

bool PlayerPrefs::OpenIn(const std::string& dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) Log::Error("Cannot create the data folder {}: {}", dataDir, ec.message());
    return Open((std::filesystem::path(dataDir) / fileName).string());
}

bool PlayerPrefs::Open(const std::string& file) {
    inMemoryOnly = false;
    if (store.Open(file)) return true;
    // The game still runs on a store that forgets at exit rather than on none.
    Log::Error("Preferences are kept in memory only for this run");
    store.Open(":memory:");
    // Asking for ":memory:" is no fallback, so only another failed path sets this flag, which
    // turns CanSave false.
    inMemoryOnly = file != ":memory:";
    return false;
}

void PlayerPrefs::Close() {
    store.Close();
    inMemoryOnly = false;
}

PreferenceStore& PlayerPrefs::Store() {
    if (!store.IsOpen()) store.Open(":memory:");
    return store;
}
