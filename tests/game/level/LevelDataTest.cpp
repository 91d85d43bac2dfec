/*
 * Follows a level from scrambled bytes to a LevelData record: number arrays become vectors, a
 * repeating-key XOR hides the text, and JSON is read with loose key matching and defaults.
 * DataBase::ParseLevel stands at the end of that path and refuses, with a reason, what cannot be
 * read or played. The cipher key is state shared by the whole process, so the test that replaces
 * it restores it before ending.
 */
#include <gtest/gtest.h>

#include "engine/storage/JsonRecord.h"
#include "game/level/LevelData.h"
#include "game/level/VectorJsonConvert.h"
#include "game/progress/DataBase.h"
#include "game/progress/GameDataEncryption.h"

using Data::GameDataEncryption;

namespace {

TEST(VectorJsonConvertTest, ShortAndLongArraysReadLeniently) {
    // Fewer than two numbers give the zero vector, so {7} does not become x = 7. Two numbers leave
    // z at 0, and whatever follows the third is dropped.
    struct Case {
        std::vector<float> in;
        glm::vec3 out;
    } cases[] = {
        {{}, {0, 0, 0}},        {{7}, {0, 0, 0}},          {{1, 2}, {1, 2, 0}},
        {{1, 2, 3}, {1, 2, 3}}, {{1, 2, 3, 4}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VectorJsonConvert::FloatToVector3(c.in), c.out) << c.in.size() << " numbers";
        // One table serves both conversions, since the two-number form must agree with x and y of
        // the other: {1, 2, 3, 4} gives (1, 2).
        EXPECT_EQ(VectorJsonConvert::FloatToVector2(c.in), glm::vec2(c.out.x, c.out.y));
    }
    EXPECT_EQ(VectorJsonConvert::VectorToFloat(glm::vec3(1, 2, 3)), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(VectorJsonConvert::VectorToFloat(glm::vec2(4, 5)), (std::vector<float>{4, 5}));
}

TEST(GameDataEncryptionTest, RepeatingKeyXorIsItsOwnInverse) {
    const std::string key = GameDataEncryption::Key();
    // The indices below rest on this length: byte i meets key[i % 50], so byte 101 meets key[1].
    ASSERT_EQ(key.size(), 50u);
    std::vector<uint8_t> input(120);
    // The cast keeps the low eight bits: i = 7 gives 270, stored as 14. As 37 is odd, no value
    // repeats within the 120 bytes, so a byte taken from the wrong place would show.
    for (size_t i = 0; i < input.size(); ++i) input[i] = static_cast<uint8_t>(i * 37 + 11);

    auto once = GameDataEncryption::XorBytes(input);
    EXPECT_EQ(GameDataEncryption::XorBytes(once), input);
    EXPECT_EQ(once[0], input[0] ^ static_cast<uint8_t>(key[0]));
    EXPECT_EQ(once[50], input[50] ^ static_cast<uint8_t>(key[0]));  // the key starts over
    EXPECT_EQ(once[101], input[101] ^ static_cast<uint8_t>(key[1]));
    EXPECT_TRUE(GameDataEncryption::XorBytes({}).empty());
    EXPECT_EQ(GameDataEncryption::DecryptText({}), "");

    // The infinity sign takes three UTF-8 bytes, all above 127, so the round trip also covers
    // bytes that are negative where char is signed.
    const std::string text = "{\"Name\":\"∞ lives\"}";
    EXPECT_EQ(GameDataEncryption::DecryptText(GameDataEncryption::EncryptText(text)), text);
    EXPECT_EQ(GameDataEncryption::XorText(GameDataEncryption::XorText(text)), text);

    const auto withBuildKey = GameDataEncryption::EncryptText(text);
    GameDataEncryption::SetKey("another key");
    auto other = GameDataEncryption::EncryptText(text);
    EXPECT_NE(other, withBuildKey);
    EXPECT_EQ(GameDataEncryption::DecryptText(other), text);
    // Brings the first key back, as the next two checks show. Without it, later tests in the same
    // process would run with the other key.
    GameDataEncryption::SetKey("");
    EXPECT_EQ(GameDataEncryption::Key(), key);
    EXPECT_EQ(GameDataEncryption::EncryptText(text), withBuildKey);
}

// A level as a designer might write it: Pascal-case keys, an ignored derived key, no pocket key.
constexpr const char* kLevel = R"({
  "Id": 12, "TableId": 1, "tableskin": 2, "LevelType": 1, "CueNumber": 4, "GoalType": 1,
  "NeedGoalPocket": false,
  "CueBillardData": {"Number": 0, "PositionArray": [0, 0, -0.5], "TargetArray": [0, 0, 1]},
  "GoalDependCueNumber": false,
  "GoalGroupDatas": [
    {"DependNumber": 0, "InitDatas": [{"number": 3, "positionArray": [0.1, 0, 0.2]},
                                      {"number": 5, "positionArray": [0.2, 0, 0.3]}]},
    {"DependNumber": 2, "InitDatas": [{"number": 1, "positionArray": [-0.1, 0, 0.4], "targetArray": [1, 0]}]}
  ]
})";

TEST(LevelDataTest, ReadsAnyKeyCaseAndKeepsDefaultsForAbsentKeys) {
    LevelData level;
    std::string error;
    ASSERT_TRUE(JsonRecord::ParseText(kLevel, level, &error)) << error;
    EXPECT_EQ(level.id, 12);
    EXPECT_EQ(level.tableSkin, 2);
    EXPECT_EQ(level.levelType, LevelType::Hard);
    EXPECT_EQ(level.goalType, GoalType::Sequentially);
    // An absent pocket key reads as pocket 0, a designated pocket.
    EXPECT_EQ(level.firstGoalPocketId, 0);
    // Worked out from firstGoalPocketId rather than read: the file says false, yet pocket 0 makes
    // it true.
    EXPECT_TRUE(level.NeedGoalPocket());
    ASSERT_TRUE(level.cueBillardData);
    EXPECT_EQ(level.cueBillardData->Position(), glm::vec3(0, 0, -0.5f));
    EXPECT_TRUE(level.obstacleGroupDatas.empty());

    // The groups' balls are joined in file order: 3 and 5 from the first, then 1 from the second.
    auto sequence = level.GetBillardSequence();
    ASSERT_EQ(sequence.size(), 3u);
    EXPECT_EQ(sequence[0].number, 3);
    EXPECT_EQ(sequence[1].number, 5);
    EXPECT_EQ(sequence[2].number, 1);
    EXPECT_EQ(sequence[2].Target(), glm::vec3(1, 0, 0));

    // Written back with the file's own key names, it reads the same.
    nlohmann::json written = level;
    EXPECT_TRUE(written.contains("firstGoalPocketId"));
    EXPECT_FALSE(written.contains("NeedGoalPocket"));
    LevelData again;
    ASSERT_TRUE(JsonRecord::Parse(written, again));
    EXPECT_EQ(nlohmann::json(again), written);
}

TEST(LevelDataTest, UnplayableOrUnreadableFilesAreRefusedWithAReason) {
    struct Case {
        const char* name;
        std::string text;
        bool scramble;
        // A part of the message that must occur in it; for the last row that is just the name of
        // the offending key.
        const char* reason;
    } cases[] = {
        {"plain JSON", kLevel, false, "not a scrambled level record"},
        {"garbage", "\x01\x02\x03 not json", true, "not a scrambled level record"},
        {"no cue ball", R"({"id":1,"goalGroupDatas":[{"initDatas":[{"number":1}]}]})", true, "no cue ball"},
        {"no goal group", R"({"id":1,"cueBillardData":{}})", true, "no goal ball"},
        {"empty goal groups", R"({"id":1,"cueBillardData":{},"goalGroupDatas":[{"initDatas":[]}]})", true,
         "no goal ball"},
        {"wrong kind", R"({"id":"one","cueBillardData":{}})", true, "id"},
    };
    for (const auto& c : cases) {
        // The first two rows meet the same refusal from opposite sides: one is sound JSON that was
        // never scrambled, the other is scrambled correctly but is not JSON once unscrambled.
        std::vector<uint8_t> bytes = c.scramble ? GameDataEncryption::EncryptText(c.text)
                                                : std::vector<uint8_t>(c.text.begin(), c.text.end());
        LevelData level;
        std::string reason;
        EXPECT_FALSE(Data::DataBase::ParseLevel(bytes, level, &reason)) << c.name;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
    }
    LevelData level;
    // The same text as in the first row is accepted once scrambled, so that refusal was down to
    // the scrambling alone.
    EXPECT_TRUE(Data::DataBase::ParseLevel(GameDataEncryption::EncryptText(kLevel), level, nullptr));
}

}  // namespace
