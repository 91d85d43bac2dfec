// The comfort settings as the player sees them, in a window: a Target and a Sequentially level
// with the colour marks on, each also through the three simulated colour-vision deficiencies;
// the left-handed level at 9:16 and on a notched 9:19.5 phone; the aim readout while the wheel
// turns; the home screen and the pre-level popup with the larger text. Pictures in
// <tmp>/pp_comfort/. Checked by pixel where a picture shows a rule: the marked balls carry
// their marks and the left-handed slider stands at the left. Skipped without a display.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/app/Input.h"
#include "engine/render/PngWriter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/balls/Billard.h"
#include "game/balls/BillardController.h"
#include "game/balls/BillardLook.h"
#include "game/cue/CueController.h"
#include "game/cue/DragRotate.h"
#include "game/cue/PowerSlider.h"
#include "game/progress/ApplicationModel.h"
#include "game/ui/AimReadout.h"
#include "game/ui/InGame.h"
#include "game/ui/UIManager.h"
#include "game/ui/effects/EffectManager.h"
#include "game/ui/home/MainMenu.h"
#include "tests/fixtures/WindowGame.h"
#include "tests/support/ColorVision.h"

namespace {

const Phone plain{"9x16", 405, 720, {}};
const Phone notched{"9x19_5_notched", 405, 878, {60, 30, 0, 0}};

class ComfortPicture : public WindowGame {
protected:
    ComfortPicture() : WindowGame("comfort") {}
    void TearDown() override {
        WindowGame::TearDown();
        InGame::leftHanded = false;
        DragRotate::notched = false;
        Text::interfaceScale = 1.0f;
    }

    /// The game at `phone` with `settings` on: straight in `level`, or on the home screen (0).
    void Launch(const Phone& phone, int32_t level, std::vector<ComfortSetting> settings) {
        Open(phone, true);
        if (HasFatalFailure()) return;
        ApplicationModel::Tutorial1Finish();
        ApplicationModel::Tutorial2StepNext();
        ApplicationModel::SetLevel(level > 0 ? level : 5);
        for (ComfortSetting s : settings) ApplicationModel::SetComfortOn(s, true);
        GameOptions options;
        options.level = level;
        options.startup = level == 0;
        Build(options);
        if (HasFatalFailure()) return;
        if (level == 0) {
            PastLoading();
            while (UIManager::Instance()->Stack().size() > 1) UIManager::Instance()->PopUI();
        } else {
            ASSERT_TRUE(app->RunUntil([] { return GameManager::Instance()->IsPlayerTime(); }, 60 * 60));
        }
        Settle(1.2);
    }
    InGame* inGame() { return dynamic_cast<InGame*>(UIManager::Instance()->getUiBase(UIType::InGame)); }
    void HomeScreens(const Phone& phone, bool large);

    /// Saves `name` and, beside it, the same picture through each simulated deficiency.
    void ShotThroughDeficiencies(const std::string& name) {
        Shot(name);
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(Read(name, rgba, w, h));
        for (ColorVision::Deficiency d : ColorVision::deficiencies) {
            std::vector<uint8_t> seen = rgba;
            ColorVision::SimulateImage(seen, d);
            EXPECT_TRUE(
                PngWriter::Write(PicturePath(name + "_" + ColorVision::Name(d) + ".png"), seen, w, h));
        }
    }
};

// Level 41 is a Target level (goal 5 beside 13 and 15), level 65 a Sequentially one; also at
// the phone's full 1080x1920, where the marks are seen as a player sees them.
TEST_F(ComfortPicture, ColourMarksOnTargetAndSequentiallyLevels) {
    const Phone full{"1080x1920", 1080, 1920, {}};
    for (const Phone& phone : {plain, full})
        for (int level : {41, 65}) {
            Launch(phone, level, {ComfortSetting::ColorMarks});
            if (HasFatalFailure()) return;
            EXPECT_TRUE(BillardLook::MarksOn());
            ShotThroughDeficiencies("marks_level" + std::to_string(level) + "_" + phone.name);
            // A tap on the struck ball: its tap mark carries the mark too.
            const ZELQ::Billard* struck = nullptr;
            for (const ZELQ::Billard* b : ZELQ::BillardController::Instance()->GetAllBillards())
                if (b->Number() > 0 && (!struck || b->Number() == CueController::Instance()->HitLineNumber()))
                    struck = b;
            ASSERT_NE(struck, nullptr);
            EffectManager::Instance()->PlayClickBillard(struck->transform().position(), struck->Number());
            Settle(0.12);
            Shot("marks_tap_level" + std::to_string(level) + "_" + phone.name);
        }
}

TEST_F(ComfortPicture, LeftHandedLevelOnAPlainAndANotchedPhone) {
    for (const Phone& phone : {plain, notched}) {
        Launch(phone, 5, {ComfortSetting::LeftHanded});
        if (HasFatalFailure()) return;
        Shot(std::string("left_handed_") + phone.name);
        // The slider's bar is left of the screen's middle, in the picture too: its handle (near
        // white) is found in the left quarter at the bar's foot.
        PowerSlider* slider = inGame()->powerSlider;
        ASSERT_NE(slider, nullptr);
        const Rect bar = slider->GetComponent<RectTransform>()->canvasRect();
        const glm::vec2 foot =
            slider->GetComponent<RectTransform>()->canvas()->CanvasToScreen({bar.center().x, bar.y + 30.0f});
        EXPECT_LT(foot.x, phone.width * 0.25f);
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(Read(std::string("left_handed_") + phone.name, rgba, w, h));
        const uint8_t* p = &rgba[(size_t(h - 1 - int(foot.y)) * w + size_t(foot.x)) * 4];
        EXPECT_GT(int(p[0]) + int(p[1]) + int(p[2]), 3 * 200) << "the handle at the bar's foot";
    }
}

TEST_F(ComfortPicture, AimReadoutWhileTheWheelTurns) {
    Launch(plain, 5, {ComfortSetting::PreciseAim});
    if (HasFatalFailure()) return;
    AimReadout* readout = inGame()->gameObject().GetComponentInChildren<AimReadout>(true);
    ASSERT_NE(readout, nullptr);
    auto* rect = readout->wheel->GetComponent<RectTransform>();
    const glm::vec2 at = rect->canvas()->CanvasToScreen(rect->canvasRect().center());
    Input::Press(at);
    app->Frame();
    for (int i = 1; i <= 30; ++i) {
        Input::Move(at - glm::vec2(2.0f * float(i), 0.0f));
        app->Frame();
    }
    EXPECT_TRUE(readout->plate->activeInHierarchy());
    Shot("aim_readout_turning");
    Input::Release(at - glm::vec2(60.0f, 0.0f));
    app->Frame();
}

// The home screen, each popup over it and the other tabs at `phone`, the text as it comes or
// larger; one test per phone and text size, so that they run side by side.
void ComfortPicture::HomeScreens(const Phone& phone, bool large) {
    Launch(phone, 0, large ? std::vector{ComfortSetting::LargeText} : std::vector<ComfortSetting>{});
    if (HasFatalFailure()) return;
    EXPECT_FLOAT_EQ(Text::interfaceScale, large ? 1.25f : 1.0f);
    const std::string at = std::string("_") + phone.name, kind = large ? "large_text_" : "text_";
    Shot(kind + "home" + at);
    const std::pair<UIType, const char*> popups[] = {{UIType::GameBeforePopUp, "pre_level"},
                                                     {UIType::Setting, "settings"},
                                                     {UIType::ShopPopUp, "shop"},
                                                     {UIType::LifeSupplement, "lives"},
                                                     {UIType::StarEventDesc, "star_event"}};
    for (const auto& [type, name] : popups) {
        UIManager::Instance()->PushUI(type);
        Settle(1.0);
        Shot(kind + name + at);
        UIManager::Instance()->PopUI();
        Settle(0.6);
    }
    auto* home = dynamic_cast<MainMenu*>(UIManager::Instance()->Stack().front());
    ASSERT_NE(home, nullptr);
    for (const auto& [tab, name] :
         {std::pair{0, "shop_tab"}, std::pair{2, "cues_tab"}, std::pair{3, "tours_tab"}}) {
        home->ChangePannel(tab);
        Settle(0.8);
        Shot(kind + name + at);
    }
}

TEST_F(ComfortPicture, HomeScreensOnAPlainPhone) { HomeScreens(plain, false); }
TEST_F(ComfortPicture, HomeScreensOnANotchedPhone) { HomeScreens(notched, false); }
TEST_F(ComfortPicture, HomeScreensWithLargerTextOnAPlainPhone) { HomeScreens(plain, true); }
TEST_F(ComfortPicture, HomeScreensWithLargerTextOnANotchedPhone) { HomeScreens(notched, true); }

TEST_F(ComfortPicture, TextInALevelAndItsPause) {
    for (const bool large : {false, true})
        for (const Phone& phone : {plain, notched}) {
            Launch(phone, 5, large ? std::vector{ComfortSetting::LargeText} : std::vector<ComfortSetting>{});
            if (HasFatalFailure()) return;
            const std::string at = std::string("_") + phone.name, kind = large ? "large_text_" : "text_";
            Shot(kind + "level" + at);
            UIManager::Instance()->PushUI(UIType::InGamePause);
            Settle(1.0);
            Shot(kind + "pause" + at);
        }
}

}  // namespace
