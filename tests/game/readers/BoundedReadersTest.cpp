// Every data file reader refuses a number outside its field's range, naming the field and the
// range, and refuses nesting no data file has; what the packaged files hold still reads.
#include <gtest/gtest.h>

#include <functional>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "game/cue/CueSkinData.h"
#include "game/level/LevelData.h"
#include "game/level/LevelMarkerFile.h"
#include "game/level/PropData.h"
#include "game/physics/GamePhysics.h"
#include "game/progress/EventRewardData.h"
#include "game/progress/TourData.h"
#include "game/table/TableSkin.h"
#include "tests/support/AssetFolder.h"

namespace {

AppConfig Headless() {
    AppConfig c;
    c.headless = true;
    return c;
}

// A reader run on one text: empty when it reads, else its fault or its error line.
using Reader = std::function<std::string(const std::string&)>;

// Fits JsonRecord::ParseText to the Reader shape for one record type. Each call parses into a
// fresh Record, so no field set by one case can reach the next, and the returned flag alone
// decides: error text is passed on only when the parse fails.
template <typename Record>
Reader Record_() {
    return [](const std::string& text) {
        Record r;
        std::string error;
        return JsonRecord::ParseText(text, r, &error) ? std::string() : error;
    };
}

// Runs in two stages. Text that ParseDocument discards never reaches Build, so nesting too deep
// for the parser comes back as "not JSON" and not as a marker fault. The Application is needed
// because Build works on a live scene.
std::string Markers(const std::string& text) {
    Application app(Headless());
    std::string error;
    auto doc = JsonRecord::ParseDocument(text);
    if (doc.is_discarded()) return "not JSON";
    return LevelMarkerFile::Build(doc, app.scene(), &error) ? std::string() : error;
}

std::string Skin(const std::string& text) {
    AssetFolder folder;
    folder.Write("Table/Table_9_Skin_1.json", text);
    Log::Capture log;
    if (TableSkinData::Load("Table/Table_9_Skin_1")) return {};
    return log.Lines().empty() ? "refused silently" : log.Lines()[0].text;
}

// Writes every opener and then every closer, so Nested("[", "]", 2) gives "[[]]". For a
// well-formed result `close` must end exactly what `open` began, as "]}" does for an object
// holding an array.
std::string Nested(const std::string& open, const std::string& close, int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

// Runs each reader on small texts, mixing accepted rows with refused ones so that a reader
// refusing everything would fail too. The expected fault is matched as a substring, which lets a
// row leave out the "found" part or any text around it.
TEST(BoundedReaders, OutOfRangeNumbersAreRefusedWithFieldAndRange) {
    struct Case {
        const char* reader;
        Reader read;
        std::string text;
        const char* fault;  // empty: reads
    };
    const Reader level = Record_<LevelData>();
    const std::string ball = R"("cueBillardData": {"number": 0, "positionArray": [0, 0, -0.5]})";
    // The numbers are chosen by how they fail: 1e39 is a valid double but exceeds the largest
    // float (about 3.4e38), 3e9 and 2147483648 exceed the int32 maximum, and -2147483648 fits an
    // int32 yet lies outside its field's range.
    const Case cases[] = {
        {"level", level, "{\"id\": 7, " + ball + "}", ""},
        {"level", level, R"({"id": 1e10})",
         "id: must be a whole number from 0 to 100000, found 10000000000.0"},
        {"level", level, R"({"cueNumber": -3})",
         "cueNumber: must be a whole number from 0 to 1000, found -3"},
        {"level", level, R"({"cueBillardData": {"positionArray": [0, 1e39, 0]}})",
         "cueBillardData.positionArray: [1] must be a number from -10 to 10, found 1e+39"},
        {"level", level, R"({"goalGroupDatas": [{"dependNumber": 3e9, "initDatas": []}]})",
         "goalGroupDatas.dependNumber: must be a whole number from -1000 to 1000"},
        {"level", level, R"({"goalGroupDatas": [{"initDatas": [{"number": 99}]}]})",
         "goalGroupDatas.initDatas.number: must be a whole number from 0 to 15, found 99"},
        {"level", level, R"({"goalType": 1e10})",
         "goalType: must be a whole number from -2147483648 to 2147483647"},
        {"level", level, "{\"goalGroupDatas\": " + Nested("[", "]", 100000) + "}", "nested deeper than 64"},
        {"tour catalogue", Record_<TourData>(), R"({"TourId": 3, "FinishLevelId": 1e10})",
         "FinishLevelId: must be a whole number from 0 to 100000"},
        {"tour catalogue", Record_<TourData>(), R"({"Rewards": [{"Id": 0, "Number": -5}]})",
         "Rewards.Number: must be a whole number from 0 to 1000000, found -5"},
        {"star rewards", Record_<EventRewardData>(), R"({"StarNeed": 1e30})",
         "StarNeed: must be a whole number from 0 to 1000000"},
        {"cue skins", Record_<CueSkinData>(), R"({"id": 1001, "power": 20, "price": 4000})", ""},
        {"cue skins", Record_<CueSkinData>(), R"({"price": 1e39})",
         "price: must be a number from 0 to 1000000000"},
        {"cue skins", Record_<CueSkinData>(), R"({"aim": 2147483648})",
         "aim: must be a whole number from 0 to 1000"},
        {"props", Record_<PropData>(), R"({"Id": 100, "Cost": 80, "Para1": 0.5})", ""},
        {"props", Record_<PropData>(), R"({"Cost": 1e10})",
         "Cost: must be a whole number from 0 to 1000000000"},
        {"props", Record_<PropData>(), R"({"Id": "one"})",
         "Id: must be a whole number from 0 to 100000, found string"},
        {"markers", Markers,
         R"({"levelId": 4, "goalTrans": {"children": [{"dependNumber": 1, "children": [{"number": 3}]}]}})",
         ""},
        {"markers", Markers, R"({"levelId": 1e10})", "levelId: must be a whole number from 0 to 100000"},
        {"markers", Markers, R"({"goalTrans": {"children": [{"dependNumber": -2147483648}]}})",
         "goalTrans.children[0].dependNumber: must be a whole number from -1000 to 1000"},
        {"markers", Markers, R"({"cueBillard": {"position": [0, 0, 1e39]}})",
         "cueBillard.position: [2] must be a number from -10 to 10"},
        {"markers", Markers, "{\"goalTrans\": " + Nested("{\"children\": [", "]}", 100000) + "}", "not JSON"},
        {"table skin", Skin, R"({"tableId": 1, "diamonds": [[0.25, 0, 0.9]]})", ""},
        {"table skin", Skin, R"({"tableId": 1e10})", "tableId must be a whole number from 0 to 100000"},
        {"table skin", Skin, R"({"railTint": [1, 1, 1e39]})",
         "railTint[2] must be a number from 0 to 1, found 1e+39"},
        {"table skin", Skin, R"({"diamonds": [[0, 0, 0], [0, 0, -1e20]]})",
         "diamonds[1][2] must be a number from -10 to 10"},
    };
    for (const Case& c : cases) {
        // The text is cut to 120 characters because the nested rows are huge: 100000 levels of the
        // marker pattern, at 16 characters a level, come to 1.6 million.
        SCOPED_TRACE(std::string(c.reader) + ": " + c.text.substr(0, 120));
        const std::string fault = c.read(c.text);
        // An accepted row needs exact equality: searching for an empty string succeeds at position
        // 0 of any text, so every fault would pass.
        if (*c.fault == 0)
            EXPECT_EQ(fault, "");
        else
            EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    }
}

// A tree built in memory is not bounded by the parser: the marker reader holds its own depth.
TEST(BoundedReaders, DeepMarkerTreesAreRefused) {
    Application app(Headless());
    // The innermost marker. Each pass of the loop moves the tree so far into a one-element
    // children array of a new object, 300 levels in the end against a limit of 32.
    nlohmann::json node = {{"number", 3}};
    // Far past the limit, yet shallow enough that copying the JSON tree itself (recursive in the
    // library) stays within the sanitizer build's stack.
    for (int i = 0; i < 300; ++i) node = {{"children", nlohmann::json::array({std::move(node)})}};
    std::string error;
    // The tree goes straight to Build, without ParseDocument, so only the builder's own depth
    // check can refuse it.
    EXPECT_FALSE(LevelMarkerFile::Build({{"goalTrans", node}}, app.scene(), &error));
    EXPECT_NE(error.find("markers nest deeper than 32"), std::string::npos) << error;
}

// Here one bad number does not refuse the whole file: _g keeps its default and logs an error,
// while _m from the same file is still applied.
TEST(BoundedReaders, GamePhysicsKeepsTheDefaultOfAFieldPastTheFloatRange) {
    AssetFolder folder;
    folder.Write("GamePhysics.json", R"({"_g": 1e39, "_m": 0.2})");
    Log::Capture log;
    auto settings = ZELQ::GamePhysics::LoadSettingsAsset();
    ASSERT_TRUE(settings);
    // Compared with a freshly constructed GamePhysics, not a literal, so the test still holds if
    // the default changes.
    EXPECT_EQ(settings->_g, ZELQ::GamePhysics()._g);
    EXPECT_FLOAT_EQ(settings->_m, 0.2f);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "GamePhysics: field _g is not a finite float"));
}

}  // namespace
