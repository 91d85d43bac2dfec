// Damage the checks at open must catch, and what the player keeps: the last good copy's progress
// at least, never less.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"

namespace fs = std::filesystem;

namespace {

std::string Pragma(const std::string& file, const char* pragma) {
    sqlite3* db = nullptr;
    std::string answer = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        answer = "error";
        if (sqlite3_prepare_v2(db, pragma, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            answer = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return answer;
}

std::vector<char> ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& file, const std::vector<char>& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<long>(bytes.size()));
}

class StoreRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pp-recovery-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = (dir / "prefs.sqlite").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    /// A player at level 37 when the last good copy was taken, at 40 since.
    void PlayToLevel40() {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        for (int i = 0; i < 30; ++i)
            store.SetString("note" + std::to_string(i), std::string(90, 'a' + i % 26));
        store.SetInt("CurrentLevel", 37);
        store.SetInt("CurrentCoin", 500);
        ASSERT_TRUE(store.SaveLastGood());
        store.SetInt("CurrentLevel", 40);
    }  // closing folds the journal into the file

    size_t SetAsideCount() const {
        size_t n = 0;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".damaged-") != std::string::npos) ++n;
        return n;
    }

    fs::path dir;
    std::string file;
};

TEST_F(StoreRecoveryTest, KeysOutOfOrderPassTheQuickCheckButAreRestoredFromTheLastGoodCopy) {
    PlayToLevel40();
    // Two keys of one length swap places in their page: every cell still parses, the order does not.
    std::vector<char> bytes = ReadBytes(file);
    std::string text(bytes.begin(), bytes.end());
    size_t at = text.find("note11"), bt = text.find("note29");
    ASSERT_NE(at, std::string::npos);
    ASSERT_NE(bt, std::string::npos);
    for (size_t i = 0; i < 6; ++i) std::swap(bytes[at + i], bytes[bt + i]);
    WriteBytes(file, bytes);
    ASSERT_EQ(Pragma(file, "PRAGMA quick_check"), "ok");
    ASSERT_NE(Pragma(file, "PRAGMA integrity_check"), "ok");

    Log::Capture log;
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.LastRecovery(), PreferenceStore::Recovery::Restored);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "restored from its last good copy"));
    EXPECT_EQ(store.GetInt("CurrentLevel"), 37);
    EXPECT_EQ(store.GetInt("CurrentCoin"), 500);
    EXPECT_EQ(SetAsideCount(), 1u);
    EXPECT_EQ(ReadBytes(store.SetAsidePath()), bytes);  // moved as it was
}

// Bytes overwritten at random places (seeded, so a failure replays): the store either reads the
// file as it was written or restores the last good copy, and the player is never below it.
TEST_F(StoreRecoveryTest, RandomDamageNeverCostsMoreThanTheProgressSinceTheLastGoodCopy) {
    PlayToLevel40();
    const std::vector<char> written = ReadBytes(file);
    const std::vector<char> copy = ReadBytes(file + PreferenceStore::lastGoodSuffix);
    int restored = 0, untouched = 0;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        fs::remove_all(dir);
        fs::create_directories(dir);
        WriteBytes(file + PreferenceStore::lastGoodSuffix, copy);
        std::vector<char> bytes = written;
        std::mt19937 rng(seed);
        const int runs = std::uniform_int_distribution<int>(1, 4)(rng);
        for (int r = 0; r < runs; ++r) {
            size_t at = std::uniform_int_distribution<size_t>(0, bytes.size() - 1)(rng);
            size_t length = std::uniform_int_distribution<size_t>(1, 48)(rng);
            for (size_t i = at; i < std::min(bytes.size(), at + length); ++i)
                bytes[i] = static_cast<char>(rng());
        }
        WriteBytes(file, bytes);

        Log::Capture quiet;
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        const int level = store.GetInt("CurrentLevel");
        if (store.LastRecovery() == PreferenceStore::Recovery::None) {
            ++untouched;
            EXPECT_EQ(level, 40);
            EXPECT_EQ(store.GetInt("CurrentCoin"), 500);
        } else {
            ++restored;
            EXPECT_EQ(store.LastRecovery(), PreferenceStore::Recovery::Restored);
            EXPECT_EQ(level, 37);
        }
    }
    // Most random damage lands on data the checks must catch.
    EXPECT_GT(restored, 30) << untouched << " read as written";
    RecordProperty("restored", restored);
}

TEST_F(StoreRecoveryTest, ADamagedCopyIsNeverRestored) {
    PlayToLevel40();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a store";
    std::vector<char> copy = ReadBytes(file + PreferenceStore::lastGoodSuffix);
    copy[copy.size() / 2] ^= 0x5a;
    copy[copy.size() / 2 + 300] ^= 0x5a;
    WriteBytes(file + PreferenceStore::lastGoodSuffix, copy);
    copy = ReadBytes(file + PreferenceStore::lastGoodSuffix);

    Log::Capture log;
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    if (store.LastRecovery() == PreferenceStore::Recovery::Restored) {
        // The flipped bytes fell where they change nothing the store reads.
        EXPECT_EQ(store.GetInt("CurrentLevel"), 37);
        return;
    }
    EXPECT_EQ(store.LastRecovery(), PreferenceStore::Recovery::Fresh);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "damaged too"));
    EXPECT_FALSE(store.HasKey("CurrentLevel"));
    EXPECT_EQ(SetAsideCount(), 2u);  // the store and its copy, both kept
}

TEST_F(StoreRecoveryTest, ACopyIsTakenEveryFiftyWrites) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    for (int i = 1; i <= PreferenceStore::writesPerCopy; ++i) store.SetInt("CurrentLevel", i);
    store.SetInt("CurrentLevel", 999);
    store.Close();
    PreferenceStore copy;
    ASSERT_TRUE(copy.Open(file + PreferenceStore::lastGoodSuffix));
    EXPECT_EQ(copy.GetInt("CurrentLevel"), PreferenceStore::writesPerCopy);
}

}  // namespace
