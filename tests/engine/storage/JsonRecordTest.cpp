/*
 * Checks how JSON objects are read into plain structs and written back through a table of named
 * members. Each struct has one such table, and its from_json and to_json pass through it, which is
 * how the rewards nested in a package are converted too. The tests cover name matching, defaults,
 * a round trip, and the error text for input that does not fit.
 */
#include <gtest/gtest.h>

#include "engine/storage/JsonRecord.h"

namespace {

struct Reward {
    int Id = -1;
    int Number = 0;
};
struct Package {
    std::string Origin = "none";
    float Scale = 1.0f;
    std::vector<Reward> Rewards;
};

// Built on the first call and shared by later ones; callers get a reference to the static.
const JsonMapping<Reward>& RewardJson() {
    static const auto m = JsonMapping<Reward>().Member("Id", &Reward::Id).Member("Number", &Reward::Number);
    return m;
}
// The JSON library finds this pair by argument lookup, so they must stay in the namespace of
// Reward. The vector in Package is converted through them.
void from_json(const nlohmann::json& j, Reward& r) { RewardJson().Apply(j, r); }
void to_json(nlohmann::json& j, const Reward& r) { j = RewardJson().ToJson(r); }

const JsonMapping<Package>& PackageJson() {
    static const auto m = JsonMapping<Package>()
                              .Member("Origin", &Package::Origin)
                              .Member("Scale", &Package::Scale)
                              .Member("Rewards", &Package::Rewards);
    return m;
}
void from_json(const nlohmann::json& j, Package& r) { PackageJson().Apply(j, r); }
void to_json(nlohmann::json& j, const Package& r) { j = PackageJson().ToJson(r); }

TEST(JsonRecordTest, MembersMatchByNameIgnoringCaseAndAbsentOnesKeepDefaults) {
    Package p;
    std::string error;
    ASSERT_TRUE(JsonRecord::ParseText(
        R"({"origin":"star","REWARDS":[{"id":0,"number":50},{"Id":1}],"Extra":3})", p, &error))
        << error;
    EXPECT_EQ(p.Origin, "star");
    EXPECT_EQ(p.Scale, 1.0f);
    ASSERT_EQ(p.Rewards.size(), 2u);
    EXPECT_EQ(p.Rewards[0].Number, 50);
    EXPECT_EQ(p.Rewards[1].Id, 1);
    EXPECT_EQ(p.Rewards[1].Number, 0);

    // The exact spelling wins over a case variant.
    nlohmann::json j = {{"origin", "low"}, {"Origin", "exact"}};
    // The library's objects are sorted by key and "Origin" comes before "origin", so a reader that
    // let the last match win would end with "low".
    ASSERT_TRUE(JsonRecord::Parse(j, p));
    EXPECT_EQ(p.Origin, "exact");

    Package back;
    // Package has no equality operator, so the two are compared in their JSON form.
    ASSERT_TRUE(JsonRecord::Parse(nlohmann::json(p), back));
    EXPECT_EQ(nlohmann::json(back), nlohmann::json(p));
    EXPECT_TRUE(nlohmann::json(p).contains("Rewards"));
}

TEST(JsonRecordTest, FaultsAnswerFalseWithTheMemberPath) {
    struct Case {
        const char* text;
        const char* path;
    } cases[] = {
        {R"({"Rewards":[{"Id":"zero"}]})", "Rewards.Id"},
        {R"({"Scale":"big"})", "Scale"},
        {R"([1,2])", "expected an object"},
        {R"({"Rewards":{"Id":1}})", "Rewards"},
        {R"({"Origin": )", "not valid JSON"},
    };
    // The expected text is searched for inside the error, so the wording around it is free. A path
    // names members without array positions: the bad Id in the first reward is "Rewards.Id".
    for (const auto& c : cases) {
        Package p;
        std::string error;
        EXPECT_FALSE(JsonRecord::ParseText(c.text, p, &error)) << c.text;
        EXPECT_NE(error.find(c.path), std::string::npos) << c.text << " -> " << error;
    }
}

}  // namespace
