// Turning a table's cushion line round: the whole path runs the other way (and so is refused by
// the game until turned back), one group drawn backwards is mended alone, faulty documents are
// refused untouched, and the file is written back as the table files are.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/storage/Resources.h"
#include "game/table/PathReverseTool.h"
#include "game/table/TableData.h"

namespace {

using ZELQBezier::PathReverseTool;
using json = nlohmann::ordered_json;

json TableOne() {
    auto text = Resources::LoadText("Table/table_1");
    EXPECT_TRUE(text);
    return text ? json::parse(*text) : json();
}

bool GameTakes(const json& doc) {
    return TableData::FromJson(nlohmann::json::parse(doc.dump()), "table").has_value();
}

TEST(PathReverseTool, TheWholeLineRunsTheOtherWayAndBackAgain) {
    const json original = TableOne();
    ASSERT_TRUE(GameTakes(original));
    json doc = original;
    ASSERT_TRUE(PathReverseTool::Reverse(doc, std::nullopt));
    const json& before = original["cushion"]["curves"];
    const json& after = doc["cushion"]["curves"];
    ASSERT_EQ(after.size(), before.size());
    json lastTurned = before.back()["controlPoints"];
    std::reverse(lastTurned.begin(), lastTurned.end());
    EXPECT_EQ(after.front()["controlPoints"], lastTurned);
    EXPECT_EQ(after.front()["SegmentsPerCurve"], before.back()["SegmentsPerCurve"]);
    EXPECT_EQ(PathReverseTool::OpenJoins(doc), 0u) << "still one closed line";
    EXPECT_EQ(doc["pockets"], original["pockets"]);
    EXPECT_FALSE(GameTakes(doc)) << "the playing area is now on the left";
    ASSERT_TRUE(PathReverseTool::Reverse(doc, std::nullopt));
    EXPECT_EQ(doc, original);
}

TEST(PathReverseTool, OneGroupDrawnBackwardsIsMendedAlone) {
    const json original = TableOne();
    json doc = original;
    ASSERT_TRUE(PathReverseTool::Reverse(doc, size_t{5}));
    EXPECT_EQ(PathReverseTool::OpenJoins(doc), 2u) << "both of its joins open";
    ASSERT_TRUE(PathReverseTool::Reverse(doc, size_t{5}));
    EXPECT_EQ(PathReverseTool::OpenJoins(doc), 0u);
    EXPECT_EQ(doc, original);
}

TEST(PathReverseTool, FaultyDocumentsAreRefusedUnchanged) {
    struct Case {
        const char* name;
        std::function<void(json&)> spoil;
        std::optional<size_t> group;
        const char* fault;
    } cases[] = {
        {"no cushion", [](json& d) { d.erase("cushion"); }, std::nullopt, "no cushion curves list"},
        {"curves not a list", [](json& d) { d["cushion"]["curves"] = 3; }, std::nullopt,
         "no cushion curves list"},
        {"curve without points", [](json& d) { d["cushion"]["curves"][7].erase("controlPoints"); },
         std::nullopt, "curve 7 has no controlPoints list"},
        {"group past the end", [](json&) {}, size_t{24}, "curve 24 is past the last curve (24 curves)"},
    };
    for (const Case& c : cases) {
        json doc = TableOne();
        c.spoil(doc);
        const json spoilt = doc;
        std::string why;
        EXPECT_FALSE(PathReverseTool::Reverse(doc, c.group, &why)) << c.name;
        EXPECT_EQ(why, c.fault) << c.name;
        EXPECT_EQ(doc, spoilt) << c.name;
    }
}

TEST(PathReverseTool, FileTextIsWrittenAsTheTableFilesAre) {
    const json original = TableOne();
    // Fields in their order and each point on one line: the packaged file comes back byte for byte.
    EXPECT_EQ(PathReverseTool::Text(original), *Resources::LoadText("Table/table_1"));
}

}  // namespace
