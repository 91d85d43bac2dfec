/*
 * Checks the game's catalogues: tours and their pictures, the star reward table and the level
 * files. TourDataSet is tested on small sets built in memory, DataBase on the packaged assets and
 * on folders with replaced files. DataBase reads on first use and caches, so Reload must follow a
 * change to the catalogue files before the next question shows it. A broken level only answers an
 * error, whereas a broken catalogue ends the application with exit code 1.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "game/progress/DataBase.h"
#include "game/progress/GameDataEncryption.h"
#include "tests/support/AssetFolder.h"

using Data::DataBase;
using Data::GameDataEncryption;

namespace {

// Builds tours numbered from 1, each given by its last level. The default tour gets the id 99,
// which no small set reaches, so an answer of 99 can only be the fallback.
TourDataSet Tours(std::vector<int> finishes) {
    std::vector<TourData> tours;
    int id = 1;
    for (int f : finishes) tours.push_back({id++, 0, f, "t", {}});
    return TourDataSet({99, 0, 0, "default", {}}, tours);
}

TEST(TourDataSetTest, LengthsBoundAndLookup) {
    // Finish levels count through the whole game, so a length is the distance to the previous
    // finish: 45 - 20 = 25 and 80 - 45 = 35. The bound is one past the last finish, 81, and
    // belongs to no tour.
    TourDataSet set = Tours({20, 45, 80});
    EXPECT_EQ(set.GetMaxLevel(), 81);
    EXPECT_EQ(set.GetTourLength(0), 20);
    EXPECT_EQ(set.GetTourLength(1), 25);
    EXPECT_EQ(set.GetTourLength(2), 35);
    EXPECT_EQ(set.GetTourLength(-1), 0);
    EXPECT_EQ(set.GetTourLength(3), 0);
    EXPECT_EQ(set.GetTourDataByLeveId(45).TourId, 2);
    EXPECT_EQ(set.GetTourDataByLeveId(46).TourId, 3);
    EXPECT_EQ(set.GetTourDataByLeveId(81).TourId, 99);
    EXPECT_EQ(set.Fault(), "");

    TourDataSet none = Tours({});
    EXPECT_EQ(none.GetMaxLevel(), 1);
    EXPECT_EQ(none.GetTourDataByLeveId(1).TourId, 99);

    // Finish levels must rise strictly. An equal one would make a tour without levels, a lower one
    // a tour of negative length.
    EXPECT_NE(Tours({20, 20}).Fault(), "");
    EXPECT_NE(Tours({30, 10}).Fault(), "");
}

class DataBaseTest : public ::testing::Test {
protected:
    // Reloading on both sides keeps catalogues cached from one test's folder out of the next test,
    // and out of other tests that use DataBase.
    void SetUp() override { DataBase::Reload(); }
    void TearDown() override { DataBase::Reload(); }
};

TEST_F(DataBaseTest, PackagedCataloguesLoad) {
    const auto& tours = DataBase::tourDataSet();
    ASSERT_FALSE(tours.DataLst().empty());
    const int bound = tours.GetMaxLevel();
    EXPECT_EQ(bound, tours.DataLst().back().FinishLevelId + 1);
    EXPECT_EQ(DataBase::GetLegalLevelId(0), 1);
    EXPECT_EQ(DataBase::GetLegalLevelId(-4), 1);
    // The bound itself is not playable. Legal ids run from 1 to bound - 1, and anything outside
    // goes to the nearer end.
    EXPECT_EQ(DataBase::GetLegalLevelId(bound - 1), bound - 1);
    EXPECT_EQ(DataBase::GetLegalLevelId(bound), bound - 1);
    EXPECT_EQ(DataBase::GetLegalLevelId(bound + 104), bound - 1);
    EXPECT_EQ(DataBase::LoadTourDataByLevelId(1).TourId, tours.DataLst().front().TourId);

    const auto& stars = DataBase::starRewardLst();
    ASSERT_GE(stars.size(), 2u);
    for (const auto& entry : stars) EXPECT_EQ(entry.Origin, "event_star");
    // Comparing addresses proves that the answer is the table's own entry. Star levels count from
    // 1, so level 2 is stars[1]; levels below 1 get the first entry and levels past the end the
    // last.
    EXPECT_EQ(&DataBase::GetStarRewardData(0), &stars.front());
    EXPECT_EQ(&DataBase::GetStarRewardData(1), &stars.front());
    EXPECT_EQ(&DataBase::GetStarRewardData(2), &stars[1]);
    EXPECT_EQ(&DataBase::GetStarRewardData(static_cast<int>(stars.size()) + 5), &stars.back());

    // The packaged levels decode and can be played.
    for (int id : {1, 2}) {
        std::string error;
        const LevelData* level = DataBase::LoadLevelDataById(id, &error);
        ASSERT_NE(level, nullptr) << error;
        EXPECT_EQ(level->id, id);
    }
}

// The least content these tests load as a level: an id, a position and one goal group with one
// entry, encrypted because level files are read in that form.
std::vector<uint8_t> LevelFile(int id) {
    return GameDataEncryption::EncryptText("{\"id\":" + std::to_string(id) +
                                           ",\"cueBillardData\":{\"positionArray\":[0,0,-0.5]},"
                                           "\"goalGroupDatas\":[{\"initDatas\":[{\"number\":1}]}]}");
}

TEST_F(DataBaseTest, LevelsAreParsedOnceAndCachedUnderTheirOwnId) {
    AssetFolder assets(true);
    assets.Write("Level/level_9", LevelFile(4));
    assets.Write("Level/level_3", LevelFile(3));
    Log::Capture log;

    const LevelData* three = DataBase::LoadLevelDataById(3);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(DataBase::LoadLevelDataById(3), three);
    // Counts the log line written at each reading of a file, the only way to see from outside
    // whether the cache answered. The two spaces before the name are part of that line.
    auto loads = [&](const std::string& name) {
        int n = 0;
        for (const auto& line : log.Lines()) n += line.text == "load level text  " + name;
        return n;
    };
    EXPECT_EQ(loads("level_3"), 1);

    // A file whose id differs from its name is kept under the id inside it.
    const LevelData* nine = DataBase::LoadLevelDataById(9);
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->id, 4);
    // Nothing was cached under 9, so asking again reads the file a second time.
    EXPECT_NE(DataBase::LoadLevelDataById(9), nullptr);
    EXPECT_EQ(loads("level_9"), 2);
    // With no file for level 4, only the cache can answer. It gives the address from the first
    // reading, so the second one did not move the entry.
    assets.Remove("Level/level_4");
    EXPECT_EQ(DataBase::LoadLevelDataById(4), nine);
}

TEST_F(DataBaseTest, BrokenLevelsAnswerAnErrorForThePlayer) {
    AssetFolder assets(true);
    // Three ways to fail: 40 is plain text where encrypted text is expected, 41 decrypts but lacks
    // positions and goals, and 77 has no file. All three give the same message to the caller and
    // to the log.
    assets.Write("Level/level_40", std::string("{\"id\":40}"));
    assets.Write("Level/level_41", GameDataEncryption::EncryptText("{\"id\":41,\"cueBillardData\":{}}"));
    assets.Remove("Level/level_77");
    for (int id : {40, 41, 77}) {
        Log::Capture log;
        std::string error;
        EXPECT_EQ(DataBase::LoadLevelDataById(id, &error), nullptr);
        EXPECT_EQ(error, "level " + std::to_string(id) + " cannot be loaded");
        EXPECT_TRUE(log.Contains(Log::Level::Error, error));
    }
}

TEST_F(DataBaseTest, MissingOrBrokenCataloguesQuitWithAnErrorLine) {
    struct Case {
        const char* name;
        const char* path;
        std::string content;  // empty: the file is removed
        const char* line;
    } cases[] = {
        {"no tours", "Data/TourDataSet.json", "", "tour catalogue"},
        {"tours not JSON", "Data/TourDataSet.json", "{tours", "tour catalogue"},
        {"tours of the wrong shape", "Data/TourDataSet.json", R"({"tourDatas":{"TourId":1}})",
         "tour catalogue"},
        {"no star table", "Event/StarReward", "", "star reward table"},
        {"star table not scrambled", "Event/StarReward", R"([{"Level":1}])", "star reward table"},
        {"empty star table", "Event/StarReward", "[]", "star reward table"},
    };
    for (const auto& c : cases) {
        AssetFolder assets(true);
        // The empty table is encrypted so that it decodes and fails for being empty. Written
        // plainly it would fail as unscrambled, like the case above it.
        if (c.content.empty())
            assets.Remove(c.path);
        else if (std::string(c.path) == "Event/StarReward" && c.content == "[]")
            assets.Write(c.path, GameDataEncryption::EncryptText(c.content));
        else
            assets.Write(c.path, c.content);
        // Order matters: the files are in place before the cache is dropped, and the application
        // exists before the first question, because the quit is recorded in it.
        DataBase::Reload();
        AppConfig config;
        config.headless = true;
        Application app(config);
        Log::Capture log;
        // A question about levels is enough to report a bad star table as well, so the first use
        // loads both catalogues.
        DataBase::GetLegalLevelId(3);
        EXPECT_TRUE(app.IsQuitting()) << c.name;
        EXPECT_EQ(app.ExitCode(), 1) << c.name;
        EXPECT_TRUE(log.Contains(Log::Level::Error, c.line)) << c.name;
    }
}

}  // namespace

namespace {

TEST(TourImagesTest, CachesFollowTheirRules) {
    std::vector<std::string> loads;
    bool fail = false;
    TourDataSet::SetImageLoader([&](const std::string& path) -> std::shared_ptr<Sprite> {
        loads.push_back(path);
        return fail ? nullptr : std::make_shared<Sprite>();
    });
    TourDataSet set = Tours({20, 45});
    const TourData& one = set.DataLst()[0];
    const TourData& two = set.DataLst()[1];

    auto first = set.GetTourSprite(one);
    // The second request is answered from the cache. After ClearTourSkin the picture is loaded
    // anew, which makes two loads for three requests.
    EXPECT_EQ(set.GetTourSprite(one), first);
    set.ClearTourSkin();
    EXPECT_NE(set.GetTourSprite(one), nullptr);
    EXPECT_EQ(loads, (std::vector<std::string>{"Tour/tour_1", "Tour/tour_1"}));

    // A missing picture of an ordinary tour is asked for again; the default tour's is not.
    loads.clear();
    fail = true;
    EXPECT_EQ(set.GetTourSprite(two), nullptr);
    EXPECT_EQ(set.GetTourSprite(two), nullptr);
    // For the default tour the failure itself is remembered, hence one load for two requests.
    EXPECT_EQ(set.GetTourSprite(set.GetDefaultData()), nullptr);
    EXPECT_EQ(set.GetTourSprite(set.GetDefaultData()), nullptr);
    EXPECT_EQ(loads, (std::vector<std::string>{"Tour/tour_2", "Tour/tour_2", "Tour/tour_default"}));

    // One sticker at a time: 2, 3, 2 loads the sticker of tour 2 twice.
    loads.clear();
    fail = false;
    // A new set starts with empty caches, so the pictures loaded above cannot hide a load here.
    TourDataSet three = Tours({20, 45, 80});
    three.GetTourStickerSprite(three.DataLst()[1]);
    three.GetTourStickerSprite(three.DataLst()[1]);
    three.GetTourStickerSprite(three.DataLst()[2]);
    three.GetTourStickerSprite(three.DataLst()[1]);
    EXPECT_EQ(loads,
              (std::vector<std::string>{"Tour/tourSticker_2", "Tour/tourSticker_3", "Tour/tourSticker_2"}));
    // The loader is shared by all sets and refers to locals of this test, so it has to go before
    // they do.
    TourDataSet::SetImageLoader(nullptr);
}

}  // namespace
