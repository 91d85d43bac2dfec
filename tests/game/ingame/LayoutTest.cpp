// The level screen's layout on the screens players have (the shared table: 9:16, 9:19.5, 3:4
// phones and tablets, notches, insets at the sides and bottom) and every table: the controls stay inside the
// safe area without covering one another, and the table's pockets and cushions lie in the room the bars and
// the right column leave; all of it again with the left-handed controls, mirrored.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/GameMain.h"
#include "game/cue/PowerSlider.h"
#include "game/level/GameManager.h"
#include "game/progress/ApplicationModel.h"
#include "game/table/PocketTrigger.h"
#include "game/table/Table.h"
#include "game/table/TableBorderGenerator.h"
#include "game/ui/InGame.h"
#include "game/ui/InGameSettingPopUp.h"
#include "game/ui/UIManager.h"
#include "tests/fixtures/FingerTargets.h"
#include "tests/fixtures/HeadlessGame.h"
#include "tests/fixtures/LabelHeights.h"
#include "tests/fixtures/Phones.h"
#include "tests/game/ingame/LayoutChecks.h"

namespace {

using LayoutChecks::Inside;
using LayoutChecks::Overlap;

// The knob test takes the first entry by index, so the table must hold at least one screen.
const std::vector<Phone>& screens = PlayerScreens();

// A packaged level on each table, covering the three goal displays.
struct LevelCase {
    // The id in table is what the level is expected to load. The table test asserts it, so a level
    // that moves to another table fails there instead of leaving one table unmeasured.
    int level, table;
};
const LevelCase levels[] = {{1, 1}, {46, 2}, {72, 3}, {121, 4}};

// Passing true brings in inactive elements too, which the knob test needs because one of its two
// knobs is hidden at a time. The first match wins, so a name used in several places has to be
// looked up from a narrower root. Gives null when nothing matches.
RectTransform* find(GameObject& root, const std::string& name) {
    for (RectTransform* r : root.GetComponentsInChildren<RectTransform>(true))
        if (r->gameObject().name() == name) return r;
    return nullptr;
}

// A missing name records a non-fatal failure and yields a default rectangle, so the test runs on
// and later checks on that rectangle may fail as well. The first "no element" message is the one
// to read.
Rect rectOf(GameObject& root, const std::string& name) {
    if (RectTransform* r = find(root, name)) return r->canvasRect();
    ADD_FAILURE() << "no element " << name;
    return {};
}

// Keeps the order of the search, which the badge check relies on to pair badges with props by
// index. Unlike rectOf, an absent name gives an empty list without a failure, so a caller that
// needs elements must check the count.
std::vector<Rect> rectsOf(GameObject& root, const std::string& name) {
    std::vector<Rect> out;
    for (RectTransform* r : root.GetComponentsInChildren<RectTransform>())
        if (r->gameObject().name() == name) out.push_back(r->canvasRect());
    return out;
}

// Holds one running game at a time. inGame is a plain pointer into the display owned by app, so it
// is good only until the next Open or TearDown, and pointers taken from an earlier run must not be
// kept across Open.
class Layout : public ::testing::Test {
protected:
    // Progress is reset first and the comfort settings are written before the game is built, so
    // the level opens with them. An ASSERT here leaves only this method, so callers must test
    // HasFatalFailure before touching inGame. On a repeated call the new Application is
    // constructed before the assignment destroys the old one, and the level is opened after both.
    void Open(const Phone& screen, int level, bool leftHanded = false, bool largeText = false) {
        FreshProgress();
        ApplicationModel::SetComfortOn(ComfortSetting::LeftHanded, leftHanded);
        ApplicationModel::SetComfortOn(ComfortSetting::LargeText, largeText);
        app = std::make_unique<Application>(HeadlessAt(screen));
        ASSERT_TRUE(OpenLevel(*app, level));
        app->RunFrames(60);
        // The cast gives null both for a missing screen and for one of another type, so the
        // assertion below covers the two cases.
        inGame = dynamic_cast<InGame*>(UIManager::Instance()->getUiBase(UIType::InGame));
        ASSERT_NE(inGame, nullptr);
    }
    // These statics outlive the Application, so a banner room, mirrored layout or text scale left
    // by one test would shift the rectangles of the next test in the same process.
    void TearDown() override {
        app.reset();
        InGame::bannerRoom = 0.0f;
        InGame::leftHanded = false;
        Text::interfaceScale = 1.0f;
    }

    std::unique_ptr<Application> app;
    InGame* inGame = nullptr;
};

// Opens the level afresh for each hand and screen, because the body moves the slider and opens
// popups. It measures the resting display first, then the slider's ends, the hit-point editor and
// the pause popup, and closes each popup before going on.
TEST_F(Layout, ControlsStayInsideTheSafeAreaApartFromEachOther) {
    for (const bool leftHanded : {false, true})
        for (const Phone& screen : screens) {
            // Larger text changes no rectangle; the left-handed runs take it on.
            Open(screen, 61, leftHanded, leftHanded);
            // Without this return the loop would go on to dereference a null inGame after a failed
            // Open.
            if (HasFatalFailure()) return;
            const std::string where =
                std::string(screen.name) + (leftHanded ? ", left-handed, larger text" : "");
            GameObject& root = inGame->gameObject();
            const Rect safe = LayoutChecks::SafeRect(*inGame);
            LayoutChecks::ExpectButtonsInsideSafeArea(*inGame, where);
            LabelHeights::ExpectReadable(root, where);
            FingerTargets::ExpectReachable(root, where);

            // The three regions: top bar, bottom strip, right column.
            const Rect top = rectOf(root, "TopBar"), bottom = rectOf(root, "BottomGroup"),
                       right = rectOf(root, "RightGroup");
            for (const Rect& r : {top, bottom, right}) EXPECT_TRUE(Inside(r, safe)) << where;
            EXPECT_FALSE(Overlap(top, right)) << where << ": the column reaches the top bar";
            EXPECT_FALSE(Overlap(bottom, right)) << where << ": the column reaches the bottom strip";
            // The column and the wheel keep to the playing hand's side, the prop bar to the other.
            const float middle = safe.x + safe.width * 0.5f;
            const Rect wheel = rectOf(root, "Wheel"), propStrip = rectOf(root, "PropBar");
            // Both sides are booleans, so one line checks both hands. With a safe panel from 0 to
            // 400 the middle is 200: a column centred at 370 gives false and passes only
            // right-handed, one centred at 30 gives true and passes only left-handed.
            EXPECT_EQ(right.center().x < middle, leftHanded) << where;
            EXPECT_EQ(wheel.center().x < propStrip.center().x, leftHanded) << where;

            // Inside each region, side by side.
            const std::vector<std::pair<const char*, std::vector<const char*>>> groups = {
                {"TopBar", {"Cues", "Goal", "Pause"}},
                {"BottomGroup", {"PropBar", "Wheel"}},
                {"RightGroup", {"HitPointButton", "Rate", "PowerSlider", "Icon"}},
            };
            for (const auto& [region, parts] : groups) {
                // The parts are looked up under their own region, so an element of the same name
                // elsewhere in the display cannot stand in for them.
                RectTransform* outer = find(root, region);
                ASSERT_NE(outer, nullptr) << region;
                for (size_t i = 0; i < parts.size(); ++i) {
                    const Rect a = rectOf(outer->gameObject(), parts[i]);
                    EXPECT_TRUE(Inside(a, outer->canvasRect()))
                        << where << ": " << parts[i] << " out of " << region;
                    // Starting at i + 1 compares each pair once and never a part with itself: the
                    // four parts of the right column make 3 + 2 + 1 = 6 pairs.
                    for (size_t j = i + 1; j < parts.size(); ++j)
                        EXPECT_FALSE(Overlap(a, rectOf(outer->gameObject(), parts[j])))
                            << where << ": " << parts[i] << " / " << parts[j];
                }
            }
            EXPECT_TRUE(Inside(rectOf(root, "GoalDisplay"), rectOf(root, "Goal"))) << where;

            // The slider's handle at both ends keeps off the label, the cue icon and the button.
            ASSERT_NE(inGame->powerSlider, nullptr);
            // The loop above has already asserted that RightGroup exists, so the result is used
            // without a null check.
            GameObject& column = find(root, "RightGroup")->gameObject();
            for (float power : {0.0f, 1.0f}) {
                // The handle is measured straight after the value is set, with no frame run in
                // between, so this counts on the slider placing its handle at once.
                inGame->powerSlider->SetValueWithoutNotify(power);
                const Rect handle = rectOf(column, "Handle");
                EXPECT_TRUE(Inside(handle, right)) << where << ": power " << power;
                for (const char* other : {"Rate", "Icon", "HitPointButton"})
                    EXPECT_FALSE(Overlap(handle, rectOf(column, other)))
                        << where << ": handle at " << power << " / " << other;
            }
            // The loop ends at full power; the popup checks below start from zero again.
            inGame->powerSlider->SetValueWithoutNotify(0.0f);

            // The hit-point editor opens inside the safe area.
            inGame->OnPointSetClick();
            // One frame runs between opening the editor and measuring it.
            app->Frame();
            ASSERT_NE(inGame->pointPanel, nullptr);
            EXPECT_TRUE(inGame->pointPanel->activeInHierarchy()) << where;
            EXPECT_TRUE(Inside(rectOf(*inGame->pointPanel, "Frame"), safe)) << where;
            LabelHeights::ExpectReadable(*inGame->pointPanel, where + ", hit point");
            FingerTargets::ExpectReachable(*inGame->pointPanel, where + ", hit point");
            inGame->OnPointCloseClick();
            app->Frame();
            // The pause popup over the level.
            inGame->pauseBtn->Press();
            app->RunFrames(30);
            UIBase* pause = UIManager::Instance()->getUiBase(UIType::InGamePause);
            ASSERT_NE(pause, nullptr);
            LabelHeights::ExpectReadable(pause->gameObject(), where + ", pause");
            FingerTargets::ExpectReachable(pause->gameObject(), where + ", pause");
            dynamic_cast<InGameSettingPopUp*>(pause)->OnBackBtnClick();
            app->RunFrames(30);
            const Rect propBar = rectOf(root, "PropBar");
            const std::vector<Rect> props = rectsOf(root, "Prop");
            // The exact count matters: with an empty list the loops below would pass without
            // checking anything.
            ASSERT_EQ(props.size(), 3u) << where;
            for (size_t i = 0; i < props.size(); ++i) {
                EXPECT_TRUE(Inside(props[i], propBar)) << where << ": prop " << i;
                for (size_t j = i + 1; j < props.size(); ++j)
                    EXPECT_FALSE(Overlap(props[i], props[j])) << where;
            }
            // Count badges stay on the bar and off the neighbouring props.
            const std::vector<Rect> badges = rectsOf(root, "Badge");
            // Badge i is taken to belong to prop i, both lists being in search order. A badge may
            // cover its own prop, hence the skip of j == i, but no other.
            for (size_t i = 0; i < badges.size(); ++i) {
                EXPECT_TRUE(Inside(badges[i], propBar)) << where << ": badge " << i;
                for (size_t j = 0; j < props.size(); ++j)
                    if (j != i) {
                        EXPECT_FALSE(Overlap(badges[i], props[j]))
                            << where << ": badge " << i << " / prop " << j;
                    }
            }
        }
}

// The bars keep their distance from the inset edges, not the screen's: with a notch and a bottom
// inset the bottom strip rises by the bottom inset and the top bar drops by the top one, with the
// banner room kept under the strip.
TEST_F(Layout, BarsStandOnTheInsetsNotTheScreenEdges) {
    struct Gaps {
        float bottom, top;  // pixels from the screen's bottom edge to the strip, from the top to the bar
    };
    // Opens the probe screen with the given insets and measures in pixels, the unit of the insets,
    // by multiplying canvas units by the scale factor. Canvas y grows upwards, so the top gap is
    // the screen height less the bar's upper edge: at scale 0.5, a bar at y 1600 with height 100
    // ends at 850 pixels and leaves 28. The 878 must match the height passed to Open.
    auto gaps = [&](const SafeInsets& insets) {
        Open({"probe", 405, 878, insets}, 5);
        // The zero gaps only satisfy the return type; the caller stops on the recorded failure
        // before comparing them.
        if (::testing::Test::HasFatalFailure()) return Gaps{};
        const float scale = inGame->bottomRectTrans->canvas()->rootCanvas()->scaleFactor();
        const Rect strip = inGame->bottomRectTrans->canvasRect(), bar = inGame->topRectRrans->canvasRect();
        return Gaps{strip.y * scale, 878.0f - (bar.y + bar.height) * scale};
    };
    for (float room : {0.0f, 150.0f}) {
        // Set before the display is built, and held for all the runs of this pass so that the
        // baseline and the inset runs share it.
        InGame::bannerRoom = room;
        // Measured with the same banner room, so the room cancels out and only the inset remains:
        // a bottom inset of 30 must give plain.bottom + 30. A fatal failure in this run is also
        // caught by the check inside the loop.
        const Gaps plain = gaps({});
        for (const SafeInsets insets :
             {SafeInsets{60, 30, 0, 0}, SafeInsets{0, 120, 0, 0}, SafeInsets{90, 60, 0, 0}}) {
            const Gaps got = gaps(insets);
            if (HasFatalFailure()) return;
            const std::string where = "insets " + std::to_string(insets.top) + "," +
                                      std::to_string(insets.bottom) + ", banner room " +
                                      std::to_string(int(room));
            // One pixel of tolerance absorbs rounding in the scaling.
            EXPECT_NEAR(got.bottom, plain.bottom + float(insets.bottom), 1.0f) << where;
            EXPECT_NEAR(got.top, plain.top + float(insets.top), 1.0f) << where;
        }
    }
}

TEST_F(Layout, EveryTableFitsBetweenTheBarsClearOfTheColumn) {
    for (const bool leftHanded : {false, true})
        for (const Phone& screen : screens)
            for (const LevelCase& lc : levels) {
                Open(screen, lc.level, leftHanded);
                if (HasFatalFailure()) return;
                const std::string where = std::string(screen.name) + ", table " + std::to_string(lc.table) +
                                          (leftHanded ? ", left-handed" : "");
                Table* table = GameManager::Instance()->CurrentTable();
                ASSERT_NE(table, nullptr) << where;
                ASSERT_EQ(table->Id(), lc.table) << where;
                // Fetched after Open, like the canvas, since each run builds a new game.
                Camera* cam = Camera::main();
                Canvas* canvas = inGame->topRectRrans->canvas()->rootCanvas();
                GameObject& root = inGame->gameObject();
                const Rect top = rectOf(root, "TopBar"), bottom = rectOf(root, "BottomGroup"),
                           right = rectOf(root, "RightGroup");
                const Rect safe = LayoutChecks::SafeRect(*inGame);
                // The room left to the table, canvas units.
                const Rect room = leftHanded
                                      ? Rect::MinMax({right.x + right.width, bottom.y + bottom.height},
                                                     {safe.x + safe.width, top.y})
                                      : Rect::MinMax({safe.x, bottom.y + bottom.height}, {right.x, top.y});
                // Goes from world to screen pixels, drops the depth, then to canvas units, so that
                // table points can be compared with the room.
                auto toCanvas = [&](glm::vec3 world) {
                    return canvas->ScreenToCanvas(glm::vec2(cam->WorldToScreenPoint(world)));
                };

                ASSERT_FALSE(table->Pockets().empty()) << where;
                for (PocketTrigger* pocket : table->Pockets()) {
                    const glm::vec3 at = pocket->transform().position();
                    const float r = pocket->Radius();
                    // Projects two opposite corners of the square around the pocket in the x-z
                    // plane: a pocket at (1, 0, 2) with radius 0.1 gives (0.9, 0, 1.9) and (1.1,
                    // 0, 2.1). Passing them as minimum and maximum assumes that world x runs right
                    // and z runs up on the screen.
                    const Rect disc = Rect::MinMax(toCanvas(at - glm::vec3(r, 0.0f, r)),
                                                   toCanvas(at + glm::vec3(r, 0.0f, r)));
                    EXPECT_TRUE(Inside(disc, room)) << where << ": pocket " << pocket->id;
                }
                ASSERT_NE(table->borderGenerator, nullptr) << where;
                // No vertices would leave the bounds below inverted, with nothing measured.
                ASSERT_FALSE(table->borderGenerator->baseVertices.empty()) << where;
                // Starts inside out so that the first vertex sets both corners: for (120, 300) the
                // minimum of 1e9 and 120 is 120, and so is the maximum of -1e9 and 120.
                Rect cushion = Rect::MinMax(glm::vec2(1e9f), glm::vec2(-1e9f));
                // The vertices go to the camera untransformed, so they are taken as world
                // coordinates.
                for (const glm::vec3& v : table->borderGenerator->baseVertices) {
                    const glm::vec2 p = toCanvas(v);
                    cushion = Rect::MinMax(glm::min(cushion.min(), p), glm::max(cushion.max(), p));
                }
                EXPECT_TRUE(Inside(cushion, room)) << where << ": cushion " << cushion.x << "," << cushion.y
                                                   << " " << cushion.width << "x" << cushion.height;
            }
}

}  // namespace

namespace {

// Each sound switch shows one knob: on the right over the green track while on, on the left
// while off, following the popup's flips.
TEST_F(Layout, PauseSwitchShowsOneKnob) {
    Open(screens[0], 61);
    if (HasFatalFailure()) return;
    inGame->pauseBtn->Press();
    app->RunFrames(30);
    auto* pause = dynamic_cast<InGameSettingPopUp*>(UIManager::Instance()->getUiBase(UIType::InGamePause));
    ASSERT_NE(pause, nullptr);
    // Each pass checks a switch before flipping it, so three passes see the starting state, its
    // opposite and the starting state again, whichever way it was stored.
    for (int flip = 0; flip < 3; ++flip)
        for (auto [type, toggle] : {std::pair{0, pause->sfxToggle}, std::pair{1, pause->musicToggle}}) {
            ASSERT_NE(toggle, nullptr);
            RectTransform* on = find(toggle->gameObject(), "Knob");
            RectTransform* off = find(toggle->gameObject(), "KnobOff");
            ASSERT_TRUE(on && off);
            // Read anew from the model each time, so the toggle and its knobs are held to the
            // stored setting and not to each other.
            const bool stored = type == 0 ? ApplicationModel::IsSFXOn() : ApplicationModel::IsMusicOn();
            EXPECT_EQ(toggle->isOn(), stored);
            EXPECT_EQ(on->gameObject().activeInHierarchy(), stored) << "type " << type << ", flip " << flip;
            EXPECT_NE(off->gameObject().activeInHierarchy(), stored) << "type " << type << ", flip " << flip;
            pause->OnSoundBtnClick(type);
            // Gives the display a frame to follow the flip before the next check.
            app->Frame();
        }
}

}  // namespace
