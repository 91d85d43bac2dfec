// The ad-break card as both breaks draw it, in the game on a notched phone: the screen manager's
// and the broker's break cover the whole canvas, start hidden, and show the same card inside the
// safe area with their words; the broker's words come from the packaged "AD/adbreak", the default
// one when it is missing, and its own when neither can be read.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdBreakView.h"
#include "game/ui/UIManager.h"
#include "tests/fixtures/HeadlessGame.h"
#include "tests/fixtures/Phones.h"
#include "tests/fixtures/RectChecks.h"
#include "tests/support/AssetFolder.h"

namespace {

class BreakCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Progress is reset before the application exists, so the game starts from a clean state
        // and not from what an earlier test saved.
        FreshProgress();
        app = std::make_unique<Application>(HeadlessAt({"9:19.5 notched", 405, 878, {60, 30, 0, 0}}));
        ASSERT_TRUE(OpenLevel(*app, 1));
    }
    void TearDown() override {
        // The application goes first, so that anything it may still write on its way out finds the
        // preferences open.
        app.reset();
        PlayerPrefs::Close();
    }

    // Plain copies of what was on screen, so two breaks can be compared after both are hidden
    // again.
    struct Seen {
        Rect canvas, root, safe, card;
        std::string title, body;
    };
    /// Shows the break under `root` for a frame and reads where its parts lie.
    Seen Look(GameObject& root) {
        root.SetActive(true);
        // One frame with the break active lets the layout settle before the rectangles are read.
        app->Frame();
        Seen s;
        // A path that is not found fails the test but gives an empty Rect, so the look goes on to
        // report the other parts instead of using a null pointer.
        auto rect = [&](const char* path) {
            Transform* t = root.transform().Find(path);
            EXPECT_NE(t, nullptr) << path;
            return t ? t->gameObject().GetComponent<RectTransform>()->canvasRect() : Rect{};
        };
        auto text = [&](const char* path) {
            Transform* t = root.transform().Find(path);
            return t ? t->gameObject().GetComponent<Text>()->text : std::string("(none)");
        };
        // Climbs to the outermost canvas, so the break is measured against the whole screen even
        // if it sits under a nested one.
        s.canvas = root.GetComponent<RectTransform>()
                       ->canvas()
                       ->rootCanvas()
                       ->GetComponent<RectTransform>()
                       ->canvasRect();
        s.root = rect("");
        s.safe = rect("SafePanel");
        s.card = rect("SafePanel/Fit/Bg");
        s.title = text("SafePanel/Fit/Bg/Title");
        s.body = text("SafePanel/Fit/Bg/Body");
        // Hidden again, so the break looked at next is not shown together with this one.
        root.SetActive(false);
        return s;
    }

    std::unique_ptr<Application> app;
};

TEST_F(BreakCardTest, BothBreaksShowOneCardInsideTheSafeArea) {
    GameObject* manager = UIManager::Instance()->adbreak;
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->activeSelf()) << "hidden until a break";
    AdBreakView* broker = AdBreakView::Build(app->scene());
    ASSERT_NE(broker, nullptr);
    EXPECT_FALSE(broker->Shown());
    Transform* brokerRoot = broker->transform().Find("AdBreak");
    ASSERT_NE(brokerRoot, nullptr);

    const Seen a = Look(*manager), b = Look(brokerRoot->gameObject());
    for (const Seen* s : {&a, &b}) {
        // Each rectangle inside the other means that they are the same.
        EXPECT_TRUE(RectChecks::Inside(s->canvas, s->root) && RectChecks::Inside(s->root, s->canvas))
            << "the break covers the whole screen";
        EXPECT_LT(s->safe.height, s->canvas.height) << "the notch is left out";
        EXPECT_TRUE(RectChecks::Inside(s->card, s->safe));
    }
    // Only the sizes are compared; where each card lies is covered by the check against its own
    // safe area.
    EXPECT_EQ(a.card.width, b.card.width);
    EXPECT_EQ(a.card.height, b.card.height);
    EXPECT_EQ(a.title, "Ad break");
    EXPECT_EQ(a.body, "An advertisement comes next");
    EXPECT_EQ(b.title, "Advertisement");
    EXPECT_EQ(b.body, "A short break, then back to the table");
    // The view's own bodyText must be the text found by path, since the next test reads the words
    // through the members alone.
    EXPECT_EQ(broker->bodyText->text, b.body);
}

TEST_F(BreakCardTest, TheBrokersWordsComeFromThePackagedBreak) {
    // The first file that can be read wins, and a broken "AD/adbreak" counts the same as a missing
    // one. With neither file the view falls back on its built-in words.
    struct Case {
        const char* adbreak;  // nullptr: no file
        const char* fallback;
        const char* title;
        const char* body;
    } cases[] = {
        {R"({"title": "Pause", "text": "Back soon"})", nullptr, "Pause", "Back soon"},
        {nullptr, R"({"title": "Short ad", "text": "One moment"})", "Short ad", "One moment"},
        {"not json", R"({"title": "Short ad", "text": "One moment"})", "Short ad", "One moment"},
        {nullptr, nullptr, "Advertisement", "A short break, then back to the table"},
    };
    for (const Case& c : cases) {
        // The folder lives for one round, so files written for one case do not reach the next. It
        // is filled before Build, which is where the words are read.
        AssetFolder assets(false);
        if (c.adbreak) assets.Write("AD/adbreak.json", std::string(c.adbreak));
        if (c.fallback) assets.Write("AD/default_adbreak.json", std::string(c.fallback));
        AdBreakView* view = AdBreakView::Build(app->scene());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->titleText->text, c.title) << (c.adbreak ? c.adbreak : "no file");
        EXPECT_EQ(view->bodyText->text, c.body) << (c.adbreak ? c.adbreak : "no file");
    }
}

}  // namespace
