// The home panels and popups as the player sees them, at 405x720 and on a notched 9:19.5 phone:
// the shop tab, the settings and the purchase popup (and the other tabs and the star event
// description as they come), each saved as a picture. Checked by pixel: the notch band and the
// bottom inset carry nothing but the backdrop. Skipped without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/ui/ScrollRect.h"
#include "game/GameMain.h"
#include "game/progress/ApplicationModel.h"
#include "game/ui/UIManager.h"
#include "game/ui/home/CuePanel.h"
#include "game/ui/home/HomePanel.h"
#include "game/ui/home/MainMenu.h"
#include "tests/fixtures/WindowGame.h"

namespace {

const Phone phones[] = {{"9x16", 405, 720, {}}, {"9x19_5_notched", 405, 878, {50, 30, 0, 0}}};

class PanelsPicture : public WindowGame {
protected:
    PanelsPicture() : WindowGame("panels") {}

    void Launch(const Phone& phone, int32_t level) {
        Open(phone, true);
        if (HasFatalFailure()) return;
        ApplicationModel::Tutorial1Finish();
        ApplicationModel::SetLevel(level);
        ApplicationModel::CurrentCoin = 260;
        BuildToHome({});
    }

    /// Saves the frame as `<what>_<phone>.png` and checks that the inset bands are bare: every
    /// pixel of a band within a small distance of the band's own first pixel.
    void Shot(const std::string& what, const Phone& phone) {
        const std::string name = what + "_" + phone.name;
        WindowGame::Shot(name);
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(Read(name, rgba, w, h));
        auto bare = [&](int y0, int y1, const char* band) {
            if (y1 <= y0) return;
            const uint8_t* first = &rgba[size_t(y0) * w * 4];
            int off = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = 0; x < w; ++x) {
                    const uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
                    for (int k = 0; k < 3; ++k)
                        if (std::abs(int(p[k]) - int(first[k])) > 24) {
                            ++off;
                            k = 3;
                        }
                }
            EXPECT_EQ(off, 0) << what << " " << phone.name << ": drawn inside the " << band;
        };
        bare(0, phone.insets.top, "notch band");
        bare(h - phone.insets.bottom, h, "bottom inset");
    }
};

TEST_F(PanelsPicture, TabsSettingsAndPurchasePopupInsideTheSafeArea) {
    for (const Phone& phone : phones) {
        Launch(phone, 30);
        if (HasFatalFailure()) return;
        Shot("home", phone);
        home->ChangePannel(0);
        Settle(0.6);
        Shot("shop_tab", phone);
        home->ChangePannel(2);
        Settle(1.2);
        Shot("cues_tab", phone);
        // A locked skin selected: the strip at its end, where the tour skins are.
        home->cuePanel->OnCueSelect(1103);
        home->cuePanel->strip->SetNormalizedPosition({1.0f, 0.0f});
        Settle(0.6);
        Shot("cues_tab_locked", phone);
        home->ChangePannel(3);
        Settle(0.8);
        Shot("tours_tab", phone);
        home->ChangePannel(MainMenu::homeTab);
        Settle(0.6);
        UIManager* ui = UIManager::Instance();
        home->OnSettingBtnClick();
        Settle(0.6);
        Shot("settings", phone);
        ui->PopUI();
        Settle(0.5);
        ApplicationModel::StarEventLevel = 4;
        home->homePanel->OnStarEventBtnClick();
        Settle(0.6);
        Shot("star_event_desc", phone);
        ui->PopUI();
        Settle(0.5);
        ui->ShowPropSupplement(100);
        Settle(0.6);
        Shot("purchase", phone);
        ui->ShowShop("prop_100");
        Settle(0.6);
        Shot("shop_popup", phone);
        ui->PopUI();
        ui->PopUI();
        Settle(0.5);
    }
}

}  // namespace
