// Writes the disk refuses: the value waits in memory, the store says it is not saved, and a later
// write or retry brings it to the file. A read-only file is read and said to be read-only.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "tests/support/FaultVfs.h"

namespace fs = std::filesystem;

namespace {

class StoreWriteFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pp-writes-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = (dir / "prefs.sqlite").string();
    }
    void TearDown() override {
        PlayerPrefs::Close();
        fs::remove_all(dir);
    }

    fs::path dir;
    std::string file;
};

TEST_F(StoreWriteFailureTest, AWriteTheDiskRefusesWaitsAndIsWrittenWhenTheDiskTakesItAgain) {
    FaultVfs vfs;
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    ASSERT_TRUE(store.SetInt("CurrentLevel", 2));

    vfs.FailWrites(true);
    Log::Capture log;
    EXPECT_FALSE(store.SetInt("CurrentLevel", 3));
    EXPECT_FALSE(store.SetString("NewMarkSkinIdLst", "[1003]"));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Preference store write of CurrentLevel failed"));
    // Tried again before giving up for now, then kept.
    EXPECT_GE(vfs.RefusedWrites(), PreferenceStore::writeAttempts);
    EXPECT_FALSE(store.IsSaved());
    EXPECT_EQ(store.GetInt("CurrentLevel"), 3);
    EXPECT_EQ(store.GetString("NewMarkSkinIdLst"), "[1003]");
    EXPECT_FALSE(store.RetryPending());

    // Room again: the next write takes the waiting ones along.
    vfs.FailWrites(false);
    EXPECT_TRUE(store.SetInt("CurrentCoin", 10));
    EXPECT_TRUE(store.IsSaved());
    store.Close();

    PreferenceStore again;
    ASSERT_TRUE(again.Open(file));
    EXPECT_EQ(again.GetInt("CurrentLevel"), 3);
    EXPECT_EQ(again.GetString("NewMarkSkinIdLst"), "[1003]");
    EXPECT_EQ(again.GetInt("CurrentCoin"), 10);
    EXPECT_EQ(again.LastRecovery(), PreferenceStore::Recovery::None);
}

TEST_F(StoreWriteFailureTest, RetryPendingWritesWhatWaited) {
    FaultVfs vfs;
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    vfs.FailWrites(true);
    EXPECT_FALSE(store.DeleteKey("Tutorial1"));
    EXPECT_FALSE(store.SetFloat("LifeSaveStart", 1766491264.0f));
    EXPECT_FALSE(store.HasKey("Tutorial1"));
    vfs.FailWrites(false);
    EXPECT_TRUE(store.RetryPending());
    EXPECT_TRUE(store.IsSaved());
    store.Close();
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetFloat("LifeSaveStart"), 1766491264.0f);
}

TEST_F(StoreWriteFailureTest, AReadOnlyFileIsReadAndSaidToBeReadOnly) {
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("CurrentLevel", 12);
    }
    FaultVfs vfs;
    vfs.OpenReadOnly(true);
    Log::Capture log;
    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "is read-only: progress cannot be saved"));
    EXPECT_TRUE(PlayerPrefs::Store().IsReadOnly());
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 12);
    EXPECT_FALSE(PlayerPrefs::CanSave());
    EXPECT_FALSE(PlayerPrefs::SetInt("CurrentLevel", 13));
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 13);  // the game plays on with it in memory
    EXPECT_EQ(PlayerPrefs::Store().LastRecovery(), PreferenceStore::Recovery::None);
}

TEST_F(StoreWriteFailureTest, AStoreThatCannotBeOpenedCannotSave) {
    fs::create_directory(file);  // a folder where the file should be
    Log::Capture log;
    EXPECT_FALSE(PlayerPrefs::Open(file));
    EXPECT_TRUE(PlayerPrefs::InMemoryOnly());
    EXPECT_FALSE(PlayerPrefs::CanSave());
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(":memory:"));
    EXPECT_TRUE(PlayerPrefs::CanSave());  // asked for, not a fault
}

}  // namespace
