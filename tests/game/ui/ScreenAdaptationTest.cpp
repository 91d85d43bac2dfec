/*
 * Checks how the interface adapts to the screen: cutouts, safe areas, tall displays and resizing.
 * A headless Application supplies a screen size and insets, SafeArea panels turn these into canvas
 * rectangles, and the shared SafeAreaAdaptor reports later changes to its listeners. The notch
 * state is static and outlives one application, so one test replaces an application to see it read
 * afresh. The last tests cover height scaling, the frame rate and the text forms of DebugSetting.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/ui/AnroidNotchScreen.h"
#include "game/ui/DebugSetting.h"
#include "game/ui/FPSDesp.h"
#include "game/ui/SafeArea.h"
#include "game/ui/SafeAreaAdaptor.h"
#include "game/ui/ScreenAdaptor.h"
#include "game/ui/UIHeightAdapt.h"

namespace {
// The insets are given as top, bottom, left, right, in pixels. The application is returned already
// open, so a test can add objects at once.
std::unique_ptr<Application> headless(int w, int h, SafeInsets insets = {}) {
    AppConfig c;
    c.headless = true;
    c.width = w;
    c.height = h;
    c.safeArea = insets;
    auto app = std::make_unique<Application>(c);
    app->Open();
    return app;
}

// A full-screen panel with a SafeArea under a canvas.
RectTransform* safePanel(Application& app) {
    GameObject* canvas = app.scene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = app.scene().CreateObject("SafePanel", &canvas->transform());
    RectTransform* rt = EnsureRect(*panel);
    rt->Stretch();
    // Added last, because a SafeArea on an object without a rectangle removes itself.
    panel->AddComponent<SafeArea>();
    return rt;
}

void expectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.width, want.width, 0.01f);
    EXPECT_NEAR(got.height, want.height, 0.01f);
}
}  // namespace

TEST(NotchScreen, SafeRectangleFromTheCutout) {
    struct Case {
        const char* name;
        Rect cutout;
        int w, h;
        Rect safe;
    } cases[] = {
        {"top band, portrait", {0, 0, 1080, 100}, 1080, 2400, {0, 0, 1080, 2300}},
        {"centre notch at the top", {440, 0, 200, 80}, 1080, 2400, {0, 0, 1080, 2320}},
        {"left band, landscape", {0, 0, 100, 1080}, 2400, 1080, {100, 0, 2300, 1080}},
        {"right-hand notch below its top", {2300, 500, 100, 200}, 2400, 1080, {0, 700, 2400, 380}},
        {"cutout below its own height", {0, 300, 1080, 100}, 1080, 2400, {0, 400, 1080, 2000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cutout's y counts down from the top, while the safe rectangle's counts up from the
        // bottom: a 100-pixel top band leaves y = 0 and a height of 2400 - 100 = 2300. When the
        // cutout's y is greater than its height, the result starts at its far edge: 500 + 200 =
        // 700, leaving 1080 - 700 = 380.
        expectRect(AnroidNotchScreen::SafeAreaFromCutout(c.cutout, c.w, c.h), c.safe);
    }
}

TEST(SafeArea, NotchInsetsAPanelInCanvasUnits) {
    // 405x720 is the reference at 0.375 scale: a 30-pixel top notch is 80 canvas units.
    auto app = headless(405, 720, {30, 0, 0, 0});
    // Capturing starts before the panel exists, so the line it logs when it fits itself is caught.
    Log::Capture log;
    RectTransform* panel = safePanel(*app);
    app->Frame();
    EXPECT_TRUE(NotchScreenCallback::HasNotch);
    expectRect(NotchScreenCallback::Cutout, {0, 0, 405, 30});
    expectRect(panel->canvasRect(), {0, 0, 1080, 1920 - 80});
    EXPECT_TRUE(
        log.Contains("offsetMin (0.00, 0.00) offsetMax (0.00, -30.00) safeArea (x:0.00, y:0.00, "
                     "width:405.00, height:690.00)"));
}

TEST(SafeArea, WithoutANotchThePlatformSafeAreaApplies) {
    // No inset at the top, so there is no notch, only 60 at the bottom, 20 left and 40 right. The
    // screen has the reference size, so pixels and canvas units are the same.
    auto app = headless(1080, 1920, {0, 60, 20, 40});
    RectTransform* panel = safePanel(*app);
    app->Frame();
    EXPECT_FALSE(NotchScreenCallback::HasNotch);
    expectRect(panel->canvasRect(), {20, 60, 1080 - 60, 1920 - 60});
}

// An application made before the last one goes, and opened after, asks for its own notch: the
// old one's panels make no adaptor or notch screen on their way out.
TEST(SafeArea, TheNextApplicationReadsItsOwnNotch) {
    auto first = headless(405, 878, {60, 30, 0, 0});
    // Made before the panel, so it goes before it.
    SafeAreaAdaptor::Instance();
    safePanel(*first);
    first->Frame();
    ASSERT_TRUE(NotchScreenCallback::HasNotch);
    AppConfig c;
    c.headless = true;
    c.width = 405;
    c.height = 720;
    c.safeArea = {0, 24, 20, 20};
    // Made while the first application is still alive but opened only after that one is gone; this
    // overlap is what the test is about.
    auto next = std::make_unique<Application>(c);
    first.reset();
    next->Open();
    RectTransform* panel = safePanel(*next);
    next->Frame();
    EXPECT_FALSE(NotchScreenCallback::HasNotch);
    // 20 and 24 pixels are 53.33 and 64 canvas units.
    expectRect(panel->canvasRect(), {53.333f, 64.0f, 1080.0f - 106.667f, 1920.0f - 64.0f});
}

TEST(SafeArea, ResizeReportedOnlyInTheFirstSeconds) {
    auto app = headless(1080, 1920);
    safePanel(*app);
    app->Frame();
    SafeAreaAdaptor* adaptor = SafeAreaAdaptor::Instance();
    std::vector<Rect> reports;
    // Added after the first frame, so the list holds only changes and not the initial reading.
    adaptor->OnSafeAreaUpdate.AddListener([&](Rect r) { reports.push_back(r); });
    app->RunFrames(60);
    Screen::SetSize(1920, 1080);  // a rotation after one second
    app->RunFrames(12);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].width, 1920.0f);
    app->RunFrames(200);
    // Detection stops at this count. The 200 frames are there to use it up, so the second rotation
    // goes unreported.
    EXPECT_EQ(adaptor->detectedCount, 31);
    Screen::SetSize(1080, 1920);  // too late to be seen
    app->RunFrames(30);
    EXPECT_EQ(reports.size(), 1u);
}

TEST(SafeArea, PanelWithoutRectangleRemovesItself) {
    auto app = headless(405, 720);
    Log::Capture log;
    // A plain object, with no RectTransform for the SafeArea to fit.
    GameObject* go = app->scene().CreateObject("Loose");
    go->AddComponent<SafeArea>();
    app->Frame();
    EXPECT_EQ(go->GetComponent<SafeArea>(), nullptr);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Loose"));
}

TEST(ScreenAdaptation, HeightScaleFrameRateAndTheVanishingDisplay) {
    auto app = headless(1080, 2400);
    // Set to something other than 60 first, so that the change made by ScreenAdaptor can be seen.
    app->SetTargetFrameRate(30);
    GameObject* canvas = app->scene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* bar = app->scene().CreateObject("bar", &canvas->transform());
    EnsureRect(*bar);
    bar->AddComponent<UIHeightAdapt>();
    // The screen's height over the reference height, 2400 / 1920 = 1.25.
    EXPECT_FLOAT_EQ(bar->transform().localScale().x, 2400.0f / 1920.0f);
    app->scene().CreateObject("adaptor")->AddComponent<ScreenAdaptor>();
    EXPECT_EQ(app->targetFrameRate(), 60);
    GameObject* fps = app->scene().CreateObject("fps");
    fps->AddComponent<FPSDesp>();
    app->Frame();
    EXPECT_EQ(app->scene().Find("fps"), nullptr);
}

TEST(DebugSetting, TextForms) {
    EXPECT_EQ(DebugSetting::ToString(glm::vec3(1, -2.5f, 0.126f), 2), "(1.00, -2.50, 0.13)");
    EXPECT_EQ(DebugSetting::ToString(glm::vec2(3, 4), 0), "(3, 4)");
    std::vector<std::string> pairs{"level", "7", "cue", "3", "dangling"};
    // Entries are taken two at a time as name and value, and a last one without a partner is left
    // out. A null list gives the title alone, without a line break.
    EXPECT_EQ(DebugSetting::FormatPairs("shot", &pairs), "shot\nlevel: 7;\ncue: 3;\n");
    EXPECT_EQ(DebugSetting::FormatPairs("shot", nullptr), "shot");
    bool was = DebugSetting::IsLogEnable();
    DebugSetting::SetLogEnable(false);
    EXPECT_FALSE(Log::IsEnabled());
    // The switch belongs to Log and is shared by the whole process, so its earlier state is put
    // back.
    DebugSetting::SetLogEnable(was);
}
