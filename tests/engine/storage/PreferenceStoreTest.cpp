/*
 * Exercises the SQLite file that holds the player's settings, mostly by writing, closing and
 * opening it again. Each test works in its own temporary folder, so files moved aside can be
 * counted there. Damaged files are produced by small functions handed to one parameterised test,
 * which expects the old file kept under another name and an empty store in its place. Another test
 * kills a writing child process and looks for every write it had reported. The last two go through
 * PlayerPrefs, whose open store is shared by the whole process, so they close it themselves.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"

namespace fs = std::filesystem;

namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, so the string must be writable and is read back
        // afterwards as the folder's name.
        std::string pattern = (fs::temp_directory_path() / "pp-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = (dir / "prefs.sqlite").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Finds files by the mark in their name, independently of the path the store itself reports,
    // so the two can be checked against each other.
    std::vector<fs::path> SetAsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".damaged-") != std::string::npos)
                found.push_back(e.path());
        return found;
    }

    fs::path dir;
    std::string file;
};

TEST_F(PreferenceStoreTest, ValuesSurviveARestartWithTheirKinds) {
    {
        // No Close is called on this store: leaving the scope must be enough for the second one to
        // find everything.
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        EXPECT_TRUE(store.SetInt("coins", -42));
        EXPECT_TRUE(store.SetFloat("time", 0.1f));
        EXPECT_TRUE(store.SetString("list", "[1003,1005]"));
        EXPECT_TRUE(store.SetString("empty", ""));
        EXPECT_TRUE(store.SetInt("gone", 7));
        EXPECT_TRUE(store.DeleteKey("gone"));
        EXPECT_TRUE(store.SetInt("coins", 12));  // overwrites
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("coins", 5), 12);
    // The 32-bit value itself comes back, not the nearest double.
    EXPECT_EQ(store.GetFloat("time"), 0.1f);
    EXPECT_EQ(store.GetString("list"), "[1003,1005]");
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "x"), "");
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetInt("gone", 99), 99);
    // A key of another kind answers the default, as an absent one does.
    EXPECT_EQ(store.GetInt("time", 3), 3);
    EXPECT_EQ(store.GetFloat("coins", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("coins", "d"), "d");
    EXPECT_EQ(store.SetAsidePath(), "");
}

TEST_F(PreferenceStoreTest, FloatKeepsSinglePrecisionOfATime) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    const int64_t time = 1766491237;  // 2025-12-23 12:00:37 UTC
    // Between 2^30 and 2^31 neighbouring floats are 128 apart. The time lies 101 above 1766491136
    // and 27 below 1766491264, so it rounds up to the latter.
    store.SetFloat("t", static_cast<float>(time));
    store.Close();
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(static_cast<int64_t>(store.GetFloat("t")), 1766491264);  // nearest multiple of 128
}

// One way to spoil a file. PrintTo makes the test framework show the name instead of the raw bytes
// of the struct.
struct Damage {
    const char* name;
    void (*make)(const std::string& file);
    friend void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }
};

// The fixed seed gives the same bytes on every run.
void WriteGarbage(const std::string& file) {
    std::ofstream out(file, std::ios::binary);
    std::mt19937 rng(7);
    for (int i = 0; i < 9000; ++i) out.put(static_cast<char>(rng()));
}

void WriteText(const std::string& file) { std::ofstream(file) << "{\"CurrentLevel\": 12}\n"; }

// 400 values of 200 characters make a file of many pages. Cutting it to a third keeps SQLite's
// header at the start but loses later pages, so the file still looks like a database.
void Truncate(const std::string& file) {
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        for (int i = 0; i < 400; ++i)
            store.SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    }  // closing folds the journal into the file
    fs::resize_file(file, fs::file_size(file) / 3);
}

// The result is a sound SQLite file, so only a look at the table's columns can tell that it is not
// a store.
void ForeignDatabase(const std::string& file) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    store.Close();
    // Our table name with someone else's columns.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "DROP TABLE prefs; CREATE TABLE prefs (a, b, c);", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

class DamagedFileTest : public PreferenceStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, IsSetAsideLoggedAndReplacedByAFreshStore) {
    GetParam().make(file);
    // Without a last good copy the store starts fresh (restoring one is StoreRecoveryTest's).
    fs::remove(file + PreferenceStore::lastGoodSuffix);
    std::ofstream(dir / "other.txt") << "keep me";
    // Measured after the damage and before Open, to compare with the file set aside.
    const auto before = fs::file_size(file);

    Log::Capture log;
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Preference store")) << GetParam().name;

    auto aside = SetAsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].string(), store.SetAsidePath());
    EXPECT_EQ(fs::file_size(aside[0]), before);  // moved, not rewritten
    EXPECT_TRUE(fs::exists(dir / "other.txt"));

    EXPECT_FALSE(store.HasKey("key1"));
    EXPECT_EQ(store.LastRecovery(), PreferenceStore::Recovery::Fresh);
    EXPECT_TRUE(store.SetInt("CurrentLevel", 3));
    // Opening again must accept the replacement: the value is there and the count of files set
    // aside stays at one.
    store.Close();
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("CurrentLevel"), 3);
    EXPECT_EQ(SetAsideFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest,
                         ::testing::Values(Damage{"garbage", WriteGarbage}, Damage{"text", WriteText},
                                           Damage{"truncated", Truncate}, Damage{"foreign", ForeignDatabase}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, AFileThatCannotBeOpenedIsLeftAlone) {
    // A folder where the file should be: not damage, so nothing is moved.
    fs::create_directory(file);
    Log::Capture log;
    PreferenceStore store;
    EXPECT_FALSE(store.Open(file));
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_TRUE(SetAsideFiles().empty());
    EXPECT_TRUE(log.Contains(Log::Level::Error, "cannot be opened"));
}

// A writer killed at a random moment loses no key whose Set had returned.
TEST_F(PreferenceStoreTest, KilledWriterLosesNoReturnedWrite) {
    std::random_device device;
    const unsigned seed = device();
    std::mt19937 rng(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));

    // Numbers the children reported, gathered over all rounds and checked together at the end.
    std::vector<int> confirmed;
    int next = 0;
    for (int round = 0; round < 3; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child leaves only through _exit or the kill, so it never returns into the test
        // framework or removes the folder its parent is using. The exit codes tell which step
        // failed.
        if (child == 0) {
            close(fds[0]);
            PreferenceStore store;
            if (!store.Open(file)) _exit(2);
            for (int i = next;; ++i) {
                if (!store.SetInt("k" + std::to_string(i), i * 3)) _exit(3);
                // Sent only after SetInt has returned, so each number the parent reads stands for
                // a write that must survive.
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
            }
        }
        // The parent must drop its own writing end, or the draining loop below would never see the
        // end of the pipe and would block.
        close(fds[1]);
        // The kill comes at a random moment once the writer is under way, however loaded the machine.
        int value;
        bool started = read(fds[0], &value, sizeof value) == sizeof value;
        if (started) confirmed.push_back(value);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(started) << "writer confirmed nothing, status " << status;
        // Proves that the kill ended the child; one that stopped on a failed write would have
        // exited with a code.
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;
        while (read(fds[0], &value, sizeof value) == sizeof value) confirmed.push_back(value);
        close(fds[0]);
        // The key after the last report may already be stored, as the kill can fall between SetInt
        // and the report. The next round simply writes it again: after 57, it starts at k58 with
        // 174.
        if (!confirmed.empty()) next = confirmed.back() + 1;
    }
    ASSERT_FALSE(confirmed.empty());

    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    // A file left by a killed writer must open as it is, not be treated as damaged.
    EXPECT_EQ(store.SetAsidePath(), "");
    int lost = 0;
    // No stored value is negative, so the default -1 marks a missing key, even for k0, whose value
    // is 0.
    for (int i : confirmed)
        if (store.GetInt("k" + std::to_string(i), -1) != i * 3) ++lost;
    EXPECT_EQ(lost, 0) << "of " << confirmed.size();
}

TEST_F(PreferenceStoreTest, PlayerPrefsOpensInTheDataFolder) {
    ASSERT_TRUE(PlayerPrefs::OpenIn((dir / "data").string()));
    // Stores 0 and later reads with a default of 1, so an answer of 0 can only come from the file.
    PlayerPrefs::SetInt("SFXOn", 0);
    PlayerPrefs::Close();
    EXPECT_TRUE(fs::exists(dir / "data" / PlayerPrefs::fileName));
    ASSERT_TRUE(PlayerPrefs::OpenIn((dir / "data").string()));
    EXPECT_EQ(PlayerPrefs::GetInt("SFXOn", 1), 0);
    PlayerPrefs::Close();
    // Used before it is opened, it answers from memory and writes no file.
    EXPECT_EQ(PlayerPrefs::GetInt("SFXOn", 1), 1);
    PlayerPrefs::Close();
}

TEST_F(PreferenceStoreTest, TheApplicationOpensTheStoreInItsDataFolder) {
    AppConfig config;
    config.headless = true;
    config.dataDir = (dir / "player").string();
    {
        Application app(config);
        ASSERT_TRUE(app.Open());
        PlayerPrefs::SetInt("CurrentLevel", 9);
    }
    // Closed before a separate store opens the same file, so the value is read from disk and not
    // through PlayerPrefs.
    PlayerPrefs::Close();
    EXPECT_TRUE(fs::exists(dir / "player" / PlayerPrefs::fileName));
    PreferenceStore store;
    ASSERT_TRUE(store.Open((dir / "player" / PlayerPrefs::fileName).string()));
    EXPECT_EQ(store.GetInt("CurrentLevel"), 9);
}

}  // namespace
