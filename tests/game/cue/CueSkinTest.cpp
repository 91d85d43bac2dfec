/*
 * Checks the cue skin catalogue and the store that puts skins and tables into a scene. The
 * catalogue tests parse a small inline document, except one that reads the shared instance and the
 * looks its skins name. The store tests each open a headless application, since the store is a
 * component and needs a scene to live in. Where skins are shown, the catalogue is handed to the
 * store first, and skin data looked up in it is what the store turns into a cue.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "game/cue/CueLook.h"
#include "game/cue/CueSkin.h"
#include "game/cue/CueSkinDataSet.h"
#include "game/cue/SkinBuffer.h"
#include "game/table/Table.h"

namespace {
AppConfig Headless() {
    AppConfig c;
    c.headless = true;
    return c;
}

// Prices and tour ids are listed out of display order, so a catalogue that merely kept the
// document's order would fail the sorting test. A failed load is reported but does not stop the
// calling test.
CueSkinDataSet Catalogue() {
    CueSkinDataSet set;
    std::string error;
    bool ok = set.Load(nlohmann::json::parse(R"({
        "defaultData": {"id": 1000, "name": "Classic", "spriteFileName": "cue_1000", "modelFileName": "cue_1000"},
        "shopDatas": [
            {"id": 1, "name": "cheap", "price": 100, "modelFileName": "cue_1001"},
            {"id": 2, "name": "dear", "price": 900, "modelFileName": "cue_1002"},
            {"id": 3, "name": "middle", "price": 500, "modelFileName": "cue_1003"}],
        "tourDatas": [
            {"id": 12, "name": "tour five", "tourId": 5},
            {"id": 11, "name": "tour two", "tourId": 2}]
    })"),
                       &error);
    EXPECT_TRUE(ok) << error;
    return set;
}
}  // namespace

TEST(CueSkinDataSet, DisplayOrderIsShopByPriceThenDefaultThenToursByTour) {
    CueSkinDataSet set = Catalogue();
    std::vector<int> ids;
    for (const auto& d : set.GetSortedLst()) ids.push_back(d.id);
    // Shop skins run from dear to cheap (900, 500, 100 gives 2, 3, 1), then the default 1000, then
    // tour 2 before tour 5, which puts 11 ahead of 12.
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 1, 1000, 11, 12}));
}

TEST(CueSkinDataSet, UnknownIdFallsBackToTheDefaultAndItsPictureIsMadeOnce) {
    CueSkinDataSet set = Catalogue();
    // The capture has to exist before the lookup, or the warning would go unrecorded.
    Log::Capture log;
    CueSkinData data;
    EXPECT_FALSE(set.TryGetData(4242, data));
    EXPECT_EQ(data.id, 1000);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "get cue skin id 4242 no data , return default data!!!"));
    std::shared_ptr<Sprite> a, b;
    EXPECT_FALSE(set.TryGetSprite(4242, a));
    // A second, different unknown id shows that the picture is shared through the default skin,
    // not stored per requested id.
    EXPECT_FALSE(set.TryGetSprite(4343, b));
    EXPECT_EQ(a, b);
    EXPECT_EQ(set.LoadedSpriteCount(), 1u);
}

TEST(CueSkinDataSet, MalformedCatalogueIsRefusedWithTheMember) {
    CueSkinDataSet set = Catalogue();
    std::string error;
    // The id is text where a number is expected, and the error has to mention that member.
    EXPECT_FALSE(set.Load(nlohmann::json::parse(R"({"shopDatas": [{"id": "one"}]})"), &error));
    EXPECT_NE(error.find("id"), std::string::npos) << error;
    CueSkinData data;
    EXPECT_TRUE(set.TryGetData(2, data)) << "a refused document keeps the catalogue it had";
}

TEST(CueSkinDataSet, ShippedCatalogueHasDistinctSkinsWithLooks) {
    CueSkinDataSet& set = CueSkinDataSet::Instance();
    auto all = set.GetSortedLst();
    ASSERT_GE(all.size(), 8u);
    EXPECT_EQ(set.defaultData.id, 1000);
    std::set<std::tuple<int, int, int>> stats;
    int shop = 0, tour = 0;
    for (const auto& d : all) {
        stats.insert({d.power, d.aim, d.spin});
        shop += d.price > 0;
        tour += d.tourId > 0;
        CueLookData look;
        EXPECT_TRUE(CueLook::Load(d.modelFileName, look)) << d.id;
        EXPECT_TRUE(CueLook::Load(d.spriteFileName, look)) << d.id;
    }
    // The set merges equal power, aim and spin triples, so one repeated triple makes it smaller
    // than the list.
    EXPECT_EQ(stats.size(), all.size()) << "every skin plays differently";
    EXPECT_GE(shop, 1);
    EXPECT_GE(tour, 1);
}

TEST(SkinBuffer, SameSkinTwiceMakesOneModelAndAnotherSkinParksTheFirst) {
    Application app(Headless());
    app.Open();
    CueSkinDataSet set = Catalogue();
    auto* store = app.scene().CreateObject("SkinBuffer")->AddComponent<SkinBuffer>();
    store->cueSkinDataSet = &set;
    GameObject* holder = app.scene().CreateObject("Holder");
    CueSkinData d1, d2;
    set.TryGetData(1, d1);
    set.TryGetData(2, d2);

    CueSkin* first = store->ShowCueSkin(d1, &holder->transform(), false);
    ASSERT_NE(first, nullptr);
    CueSkin* again = store->ShowCueSkin(d1, &holder->transform(), false);
    EXPECT_EQ(first, again);
    EXPECT_EQ(set.LoadedModelCount(), 1u);
    EXPECT_EQ(store->InstanceCount(), 1u);

    CueSkin* second = store->ShowCueSkin(d2, &holder->transform(), true);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // The first cue is switched off itself and moved under the store, so it no longer depends on
    // the holder.
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(first->transform().parent(), &store->transform());
    EXPECT_EQ(second->transform().parent(), &holder->transform());
    EXPECT_TRUE(second->gameObject().activeInHierarchy());
}

TEST(SkinBuffer, FadesRunTheirCallbackWhenTheCueFadeEnds) {
    Application app(Headless());
    app.Open();
    CueSkinDataSet set = Catalogue();
    auto* store = app.scene().CreateObject("SkinBuffer")->AddComponent<SkinBuffer>();
    store->cueSkinDataSet = &set;
    CueSkinData d;
    set.TryGetData(1000, d);
    CueSkin* skin = store->ShowCueSkin(d, nullptr, false);
    ASSERT_NE(skin, nullptr);
    int shown = 0, faded = 0;
    skin->ShowSkin([&] { ++shown; });
    app.RunFrames(6);  // 0.1 s
    EXPECT_EQ(shown, 0);
    // Twelve frames make 0.2 s, so the callback must come after 0.1 s and by 0.2 s.
    app.RunFrames(6);
    EXPECT_EQ(shown, 1);
    skin->FadeSkin([&] { ++faded; });
    app.RunFrames(20);
    EXPECT_EQ(faded, 1);
}

TEST(SkinBuffer, TableWithoutItsTourDecorationIsNotShown) {
    Application app(Headless());
    app.Open();
    auto* store = app.scene().CreateObject("SkinBuffer")->AddComponent<SkinBuffer>();
    Log::Capture log;
    // Table 1 exists but decoration 999 does not, and the lookup fails as a whole instead of
    // showing a bare table.
    EXPECT_EQ(store->ShowTable(1, 999), nullptr);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Do Not Have Table TourSkin 1_999"));
    EXPECT_EQ(store->ShowTable(77, 1), nullptr);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Do Not Have Table 77"));
    Table* t = store->ShowTable(1, 1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Id(), 1);
    EXPECT_TRUE(t->gameObject().activeInHierarchy());
    store->HideCurrentTable();
    EXPECT_FALSE(t->gameObject().activeInHierarchy());
    EXPECT_EQ(store->ShowTable(1, 1), t) << "the table instance is reused";
}
