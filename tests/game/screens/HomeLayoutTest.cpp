// The home screen, every tab and every popup around it on the screens players have (the shared
// table: 9:16, 9:19.5, 3:4 phones and tablets, notches with a bottom inset, rounded corners with
// side insets): every control lies inside the safe area and no two controls of the screen on top
// overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameMain.h"
#include "game/events/ABTestUtils.h"
#include "game/level/GameManager.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/DataBase.h"
#include "game/ui/PreLoading.h"
#include "game/ui/ShopItemGetAnimation.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIItemManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/home/MainMenu.h"
#include "tests/fixtures/FingerTargets.h"
#include "tests/fixtures/LabelHeights.h"
#include "tests/fixtures/Phones.h"
#include "tests/fixtures/RectChecks.h"

namespace {

using RectChecks::Inside;
using RectChecks::Overlap;

const std::vector<Phone>& screens = PlayerScreens();

struct Popup {
    UIType type;
    const char* name;
};
const Popup popups[] = {{UIType::Setting, "settings"},
                        {UIType::StarEventDesc, "star event"},
                        {UIType::GameBeforePopUp, "pre-level"},
                        {UIType::LifeSupplement, "lives"},
                        {UIType::PropSupplement, "purchase"},
                        {UIType::ShopPopUp, "shop"},
                        {UIType::StarEventStart, "star event start"},
                        {UIType::Revive, "revive"},
                        {UIType::LevelFail, "fail"},
                        {UIType::QuitConfirm, "quit confirmation"}};

// A is drawn inside B's tree (a label on its button, a badge on its card): not a clash.
bool nested(const GameObject& a, const GameObject& b) {
    for (const Transform* t = &a.transform(); t; t = t->parent())
        if (t == &b.transform()) return true;
    for (const Transform* t = &b.transform(); t; t = t->parent())
        if (t == &a.transform()) return true;
    return false;
}

class HomeLayout : public ::testing::Test {
protected:
    void Open(const Phone& screen, bool largeText = false) {
        app.reset();
        PlayerPrefs::Close();
        PlayerPrefs::Open(":memory:");
        ApplicationModel::hooks = {};
        ApplicationModel::Reload();
        ApplicationModel::SetComfortOn(ComfortSetting::LargeText, largeText);
        ABTestUtils::ResetSingletonState();
        ApplicationModel::SetLevel(30);
        ApplicationModel::SetStarEventEnd(ApplicationModel::Current() + 100000);
        app = std::make_unique<Application>(HeadlessAt(screen));
        ASSERT_TRUE(app->Open());
        GameOptions options;
        options.startAttempt = false;
        ASSERT_TRUE(BuildGame(*app, options));
        app->Frame();
        GameManager::Instance()->GameInit();
        app->RunFrames(40);
        home = dynamic_cast<MainMenu*>(UIManager::Instance()->Stack().front());
        ASSERT_NE(home, nullptr);
    }
    void TearDown() override {
        app.reset();
        PlayerPrefs::Close();
        Text::interfaceScale = 1.0f;
    }

    /// The home screen's element at `path`, in canvas units.
    Rect rectOf(const char* path) const {
        return home->transform().Find(path)->gameObject().GetComponent<RectTransform>()->canvasRect();
    }

    /// The safe rectangle in canvas units: the home screen's safe panel.
    Rect Safe() const { return rectOf("SafePanel"); }

    /// Opens `popup` over the home screen and lets its entrance run; answers it.
    UIBase& Show(const Popup& popup) {
        UIManager* ui = UIManager::Instance();
        if (popup.type == UIType::PropSupplement)
            ui->ShowPropSupplement(101);
        else if (popup.type == UIType::ShopPopUp)
            ui->ShowShop("head_coin");
        else
            ui->PushUI(popup.type);
        app->RunFrames(30);
        return *ui->Stack().back();
    }

    /// Every shown button of `screen` lies in the safe area, and no two of them overlap.
    void Check(UIBase& screen, const std::string& where) {
        const Rect safe = Safe();
        std::vector<Button*> buttons;
        // A layer faded out (the revive's warning under its offer) is not on screen.
        auto seen = [](Button* b) {
            for (Transform* t = &b->transform(); t; t = t->parent())
                if (auto* g = t->gameObject().GetComponent<CanvasGroup>();
                    g && g->alpha <= 0.0f && !g->interactable)
                    return false;
            return true;
        };
        for (Button* b : screen.gameObject().GetComponentsInChildren<Button>())
            if (b->gameObject().activeInHierarchy() && seen(b)) buttons.push_back(b);
        EXPECT_FALSE(buttons.empty()) << where;
        // Controls scrolled inside a list are clipped by it; the list's own frame is what must fit.
        auto clipped = [](Button* b) {
            for (Transform* t = b->transform().parent(); t; t = t->parent())
                if (t->gameObject().name() == "Content" || t->gameObject().name() == "CueGroup") return true;
            return false;
        };
        for (Button* b : buttons) {
            if (clipped(b)) continue;
            const Rect r = b->GetComponent<RectTransform>()->canvasRect();
            EXPECT_TRUE(Inside(r, safe))
                << where << ": " << b->gameObject().name() << " leaves the safe area";
        }
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                if (clipped(buttons[i]) != clipped(buttons[j])) continue;
                if (nested(buttons[i]->gameObject(), buttons[j]->gameObject())) continue;
                const Rect a = buttons[i]->GetComponent<RectTransform>()->canvasRect();
                const Rect b = buttons[j]->GetComponent<RectTransform>()->canvasRect();
                EXPECT_FALSE(Overlap(a, b)) << where << ": " << buttons[i]->gameObject().name() << " and "
                                            << buttons[j]->gameObject().name() << " overlap";
            }
        LabelHeights::ExpectReadable(screen.gameObject(), where);
        FingerTargets::ExpectReachable(screen.gameObject(), where);
    }

    std::unique_ptr<Application> app;
    MainMenu* home = nullptr;
};

TEST_F(HomeLayout, HomeTabsAndPopupsKeepTheirControlsInsideTheSafeAreaApart) {
    for (const bool largeText : {false, true})
        for (const Phone& screen : screens) {
            Open(screen, largeText);
            if (HasFatalFailure()) return;
            UIManager* ui = UIManager::Instance();
            const std::string where = std::string(screen.name) + (largeText ? ", larger text" : "");
            for (int tab : {1, 0, 2, 3}) {
                home->ChangePannel(tab);
                app->RunFrames(40);
                Check(*home, where + " tab " + std::to_string(tab));
            }
            home->ChangePannel(MainMenu::homeTab);
            app->RunFrames(30);
            // The labels and pills of the top bar sit below the notch and above the title.
            const Rect title = rectOf("SafePanel/Panels/HomeBlock/HomePanel/Title");
            const Rect bar = rectOf("SafePanel/TopBar");
            EXPECT_FALSE(Overlap(title, bar)) << where << ": the title under the pills";
            EXPECT_TRUE(Inside(bar, Safe())) << where;
            // The bars take the safe width (the whole canvas where no side inset narrows it), while
            // the tab bar's backdrop keeps the canvas width and runs under the rounded corners.
            const float width = std::min(1080.0f, Safe().width);
            EXPECT_NEAR(bar.width, width, 1.0f) << where << ": the top bar";
            EXPECT_NEAR(rectOf("SafePanel/TabBar").width, width, 1.0f) << where << ": the tab bar";
            EXPECT_NEAR(rectOf("SafePanel/TabBarBg").width, 1080.0f, 1.0f)
                << where << ": the tab bar's backdrop";

            for (const Popup& p : popups) {
                UIBase& top = Show(p);
                Check(top, where + " " + p.name);
                ui->PopUI();
                app->RunFrames(30);
            }

            // A shop box of six opened over the home screen, waiting for its tap.
            EventRewardData six;
            six.RewardId = 604;
            six.Rewards = {{0, 200}, {1, 1800}, {2, 1800}, {100, 2}, {101, 2}, {102, 2}};
            UIItemManager::Instance()->ShowShopReward(six);
            ShopItemGetAnimation* shop = UIItemManager::Instance()->shopItemGetAnimation;
            ASSERT_NE(shop, nullptr);
            ASSERT_TRUE(app->RunUntil([&] { return shop->tapBtn->interactable; }, 60 * 20)) << where;
            app->RunFrames(30);
            EXPECT_GT(LabelHeights::ExpectReadable(shop->gameObject(), where + " shop box"), 0);
            EXPECT_GT(FingerTargets::ExpectReachable(shop->gameObject(), where + " shop box"), 0);
            shop->OnClaimBtnClick();
            app->RunFrames(180);
        }
}

// The loading screen of a program start reads on every screen shape.
TEST_F(HomeLayout, TheLoadingScreenReads) {
    for (const Phone& screen : screens) {
        app.reset();
        PlayerPrefs::Close();
        PlayerPrefs::Open(":memory:");
        ApplicationModel::Reload();
        app = std::make_unique<Application>(HeadlessAt(screen));
        ASSERT_TRUE(app->Open());
        GameOptions options;
        options.startup = true;
        ASSERT_TRUE(BuildGame(*app, options));
        app->RunFrames(20);
        auto* loading = app->scene().FindObjectOfType<PreLoading>();
        ASSERT_NE(loading, nullptr) << screen.name;
        EXPECT_GT(LabelHeights::ExpectReadable(loading->gameObject(), screen.name), 0);
    }
}

// Wider rounded corners than the table's (40 px a side at 405 wide, a fifth of the width): each
// popup's card, close button included, shrinks to the safe width instead of running under them.
TEST_F(HomeLayout, PopupCardsShrinkBetweenWideRoundedCorners) {
    for (const int side : {20, 40}) {
        const Phone phone{"9:16", 405, 720, {0, 24, side, side}};
        Open(phone);
        if (HasFatalFailure()) return;
        const Rect safe = Safe();
        for (const Popup& p : popups) {
            const std::string where = std::to_string(side) + " px corners, " + p.name;
            UIBase& top = Show(p);
            Transform* fit = top.transform().Find("SafePanel/Fit");
            // The shop is laid out on the screen's full height, not as a card.
            if (p.type != UIType::ShopPopUp) EXPECT_NE(fit, nullptr) << where;
            for (int i = 0; fit && i < fit->childCount(); ++i) {
                const GameObject& card = fit->GetChild(i)->gameObject();
                if (!card.activeInHierarchy()) continue;
                EXPECT_TRUE(Inside(card.GetComponent<RectTransform>()->canvasRect(), safe))
                    << where << ": " << card.name() << " leaves the safe area";
            }
            for (Button* b : top.gameObject().GetComponentsInChildren<Button>())
                if (b->gameObject().activeInHierarchy() && b->gameObject().name() == "CloseBtn")
                    EXPECT_TRUE(Inside(b->GetComponent<RectTransform>()->canvasRect(), safe))
                        << where << ": its close button leaves the safe area";
            UIManager::Instance()->PopUI();
            app->RunFrames(30);
        }
    }
}

}  // namespace
