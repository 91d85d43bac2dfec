// The store's one-line notice as the player sees it, over a level at 9:16 and on a notched 9:19.5
// screen: after a damaged progress file was restored, and while progress cannot be saved (a
// read-only store). The band stands in the safe area at the top, in the notice's red, over the
// level. Skipped without a display.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/GameMain.h"
#include "game/progress/ApplicationModel.h"
#include "game/ui/SafeAreaAdaptor.h"
#include "game/ui/StoreNotice.h"
#include "tests/fixtures/WindowGame.h"
#include "tests/support/FaultVfs.h"

namespace {

class StoreNoticePicture : public WindowGame {
protected:
    StoreNoticePicture() : WindowGame("store_notice") {}

    /// Level 5 at `phone`, on the store the data folder holds.
    void Launch(const Phone& phone) {
        Open(phone, false);
        if (HasFatalFailure()) return;
        GameOptions options;
        options.level = 5;
        Build(options);
        if (HasFatalFailure()) return;
        notice = app->scene().FindObjectOfType<StoreNotice>();
        ASSERT_NE(notice, nullptr);
        app->RunFrames(40);
    }

    /// The band: inside the safe area, in its top tenth, and drawn in the notice's red.
    void ExpectBand(const char* name) {
        GameObject* bar = notice->Bar();
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(bar->activeInHierarchy());
        auto* rect = bar->GetComponent<RectTransform>();
        const Rect band = rect->canvasRect();
        const Rect safe =
            rect->transform().parent()->gameObject().GetComponent<RectTransform>()->canvasRect();
        EXPECT_GE(band.y, safe.y);
        EXPECT_LE(band.y + band.height, safe.y + safe.height + 0.5f) << name;
        EXPECT_GE(band.y, safe.y + safe.height * 0.85f) << name << ": at the top";

        Shot(name);
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(app->platform().ReadPixels(rgba, w, h));
        const float scale = rect->canvas()->scaleFactor();
        // A point on the band left of its text, in pixels from the top.
        const int x = static_cast<int>((band.x + band.width * 0.03f) * scale);
        const int y = h - 1 - static_cast<int>((band.y + band.height * 0.5f) * scale);
        ASSERT_TRUE(x >= 0 && x < w && y >= 0 && y < h) << x << "," << y;
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        EXPECT_GT(p[0], 110) << name;
        EXPECT_LT(p[1], 60) << name;
        EXPECT_LT(p[2], 60) << name;
    }

    StoreNotice* notice = nullptr;
};

TEST_F(StoreNoticePicture, RestoredAndCannotSave) {
    const std::string file = (data / PlayerPrefs::fileName).string();
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("Tutorial1", 1);
        store.SetInt("CurrentLevel", 31);
        ASSERT_TRUE(store.SaveLastGood());
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "damaged";
    ASSERT_NO_FATAL_FAILURE(Launch({"9x16", 405, 720, {}}));
    EXPECT_EQ(notice->Shown(), StoreNotice::restoredText);
    EXPECT_EQ(ApplicationModel::CurrentLevel, 31);
    ExpectBand("store_restored_9x16");

    FaultVfs vfs;
    vfs.OpenReadOnly(true);
    ASSERT_NO_FATAL_FAILURE(Launch({"9x19_5_notch", 405, 877, {60, 30, 0, 0}}));
    EXPECT_EQ(notice->Shown(), StoreNotice::cannotSaveText);
    ExpectBand("store_cannot_save_9x19_5_notch");
}

}  // namespace
