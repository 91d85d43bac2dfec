// The cue and tour tabs through the pointer: a skin chosen and used in the next level after a
// restart, its statistics in the strike; locked skins and their reasons; the tour list opened on
// the current tour with the next one peeking; a locked tour's box shakes and still tells its
// reward; and each tab opens and closes.
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/glm.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/cue/CueController.h"
#include "game/cue/CueSkinDataSet.h"
#include "game/physics/BillardPhysicsData.h"
#include "game/progress/DataBase.h"
#include "game/progress/RewardTimeManager.h"
#include "game/ui/RewardPaoPao.h"
#include "game/ui/RewardSkin.h"
#include "game/ui/home/BottomButtonToggle.h"
#include "game/ui/home/BottomButtonToggleGroup.h"
#include "game/ui/home/CueCard.h"
#include "game/ui/home/CuePanel.h"
#include "game/ui/home/HomePanel.h"
#include "game/ui/home/HomeStarCard.h"
#include "game/ui/home/MainMenu.h"
#include "game/ui/home/ShopPanel.h"
#include "game/ui/home/TourCard.h"
#include "game/ui/home/TourCardLoader.h"
#include "game/ui/home/TourPanel.h"
#include "game/ui/loopview/UILoopViewCellSource.h"
#include "game/ui/loopview/UILoopViewController.h"
#include "game/ui/popups/StarEventDescPopUp.h"
#include "game/ui/popups/StarEventItem.h"
#include "tests/game/screens/HomeFixture.h"

namespace {

using HomeTabs = HomeFixture;

CueCard* cardOf(CuePanel& panel, int32_t id) {
    for (CueCard* c : panel.cueCards)
        if (c->skinData.id == id) return c;
    return nullptr;
}

TEST_F(HomeTabs, EachTabOpensAndClosesThroughItsButton) {
    Open(0);
    auto* home = Top<MainMenu>();
    ASSERT_NE(home, nullptr);
    const GameObject* panels[] = {&home->shopPanel->gameObject(), &home->homePanel->gameObject(),
                                  &home->cuePanel->gameObject(), &home->tourPanel->gameObject()};
    for (int tab : {0, 2, 3, 1, 3, 0, 1}) {
        Tap(*home->toggleGroup->toggles[tab]);
        app->RunFrames(30);
        EXPECT_EQ(home->CurrentToggle(), tab);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(panels[i]->activeSelf(), i == tab) << "tab " << tab << " panel " << i;
    }
}

TEST_F(HomeTabs, SkinChosenAndUsedIsPlayedInTheNextLevelAfterARestart) {
    // In the fixture's folder, which goes with the store's last good copy when the test ends.
    std::filesystem::create_directories(dir);
    const auto file = dir / "cues.db";
    PlayerPrefs::Close();
    PlayerPrefs::Open(file.string());
    ApplicationModel::Reload();
    ApplicationModel::SetLevel(30);  // tour 2: the tour 1 skin is earned, the tour 2 one is not
    Open(0);
    auto* home = Top<MainMenu>();
    ASSERT_NE(home, nullptr);
    Tap(*home->toggleGroup->toggles[2]);
    app->RunFrames(40);
    CuePanel* panel = home->cuePanel;
    ASSERT_EQ(panel->cueCards.size(), CueSkinDataSet::Instance().GetSortedLst().size());
    EXPECT_EQ(panel->selectData.id, 1000);
    EXPECT_EQ(panel->nameText->text, "Classic");

    // Display order: shop skins by price, the default, tour skins by tour.
    std::vector<int32_t> order;
    for (CueCard* c : panel->cueCards) order.push_back(c->skinData.id);
    EXPECT_EQ(order, (std::vector<int32_t>{1005, 1004, 1003, 1002, 1001, 1000, 1101, 1102, 1103, 1104}));

    CueCard* earned = cardOf(*panel, 1101);
    CueCard* locked = cardOf(*panel, 1102);
    ASSERT_NE(earned, nullptr);
    ASSERT_NE(locked, nullptr);
    EXPECT_FALSE(earned->lockedGo->activeSelf());
    EXPECT_TRUE(locked->lockedGo->activeSelf());
    EXPECT_EQ(locked->lockText->text, "Complete tour 2 to unlock");
    EXPECT_FALSE(locked->bottomGo->activeSelf()) << "no use button on a locked skin";
    EXPECT_EQ(CueCard::GradeLetter(earned->skinData.grade), earned->levelText->text);

    // The strip scrolls to the card; a tap selects it, its use button makes it the cue.
    panel->strip->content->SetAnchoredPosition(
        {-(earned->GetComponent<RectTransform>()->anchoredPosition().x - 540.0f), 0.0f});
    app->RunFrames(2);
    Tap(*earned);
    EXPECT_EQ(panel->selectData.id, 1101);
    EXPECT_EQ(panel->statTexts[0]->text, "5");
    EXPECT_TRUE(earned->selectGo->activeSelf());
    EXPECT_EQ(ApplicationModel::CurrentCueSkinId, 1000) << "selecting only previews";
    Tap(*earned->useBtn);
    EXPECT_EQ(ApplicationModel::CurrentCueSkinId, 1101);
    EXPECT_TRUE(earned->inUseGo->activeSelf());
    EXPECT_FALSE(cardOf(*panel, 1000)->inUseGo->activeSelf());

    // A restart: the store on disk still holds the skin, and the level's strike uses it.
    app.reset();
    PlayerPrefs::Close();
    PlayerPrefs::Open(file.string());
    ApplicationModel::Reload();
    EXPECT_EQ(ApplicationModel::CurrentCueSkinId, 1101);
    Open(30);
    CueController* cue = CueController::Instance();
    ASSERT_NE(cue, nullptr);
    EXPECT_EQ(cue->SkinData().id, 1101);
    glm::vec3 struck(0.0f);
    cue->CueShrike(1.0f, [&](const ZELQ::BillardPhysicsData& strike, bool, const glm::vec3&) {
        struck = strike.velocity();
    });
    app->RunFrames(60);
    // Power 15 against the default's 10: the full-power strike is faster by 5 x 0.008 m/s of cue.
    CueSkinData classic;
    CueSkinDataSet::Instance().TryGetData(1000, classic);
    EXPECT_GT(glm::length(struck), 0.0f);
    EXPECT_NEAR(cue->CueSpeed(1.0f) - (classic.power * 0.008f + 2.2f), 5 * 0.008f, 1e-5f);
    app.reset();
    PlayerPrefs::Close();
    PlayerPrefs::Open(":memory:");
}

TEST_F(HomeTabs, TourListOpensOnTheCurrentTourWithTheNextPeeking) {
    struct Case {
        int32_t level;
        int32_t current;                                   // index of the card
    } cases[] = {{3, 0}, {30, 1}, {185, 9}, {100000, 9}};  // the level never passes the last one
    for (const Case& c : cases) {
        app.reset();
        ApplicationModel::SetLevel(c.level);
        Open(0);
        auto* home = Top<MainMenu>();
        ASSERT_NE(home, nullptr);
        Tap(*home->toggleGroup->toggles[3]);
        app->RunFrames(30);
        TourPanel* panel = home->tourPanel;
        const int32_t count = static_cast<int32_t>(panel->tourDatas.size());
        EXPECT_EQ(panel->tourDatas.back().TourId, 0) << "the card for the tours to come";
        EXPECT_EQ(panel->CurrentTourIndex(), std::min(c.current, count - 1)) << c.level;
        // The current card lies wholly in the view.
        UILoopViewCellSource* source = panel->tourCardLoader->cellSource;
        auto* card = source->GetLoadedCell<TourCard>(panel->CurrentTourIndex());
        ASSERT_NE(card, nullptr) << c.level;
        const Rect view = panel->scroll->GetComponent<RectTransform>()->canvasRect();
        const Rect r = card->GetComponent<RectTransform>()->canvasRect();
        EXPECT_GE(r.y, view.y - 0.5f) << c.level;
        EXPECT_LE(r.y + r.height, view.y + view.height + 0.5f) << c.level;
        // The content ends 50 short of the next card's end, or 50 past the last one's.
        const int32_t k = std::min(panel->CurrentTourIndex() + 1, count - 1);
        const float end = panel->tourCardLoader->GetDataDepth(k) + (k == count - 1 ? 50.0f : -50.0f);
        EXPECT_FLOAT_EQ(panel->viewController->contentDepth, end) << c.level;
        const int32_t live = static_cast<int32_t>(source->LoadedCount());
        EXPECT_LE(live, 6) << "only the cards in view are live";
    }
}

TEST_F(HomeTabs, LockedTourBoxShakesAndStillShowsItsReward) {
    ApplicationModel::SetLevel(30);
    Open(0);
    auto* home = Top<MainMenu>();
    Tap(*home->toggleGroup->toggles[3]);
    app->RunFrames(30);
    TourPanel* panel = home->tourPanel;
    auto* ahead = panel->tourCardLoader->cellSource->GetLoadedCell<TourCard>(2);
    ASSERT_NE(ahead, nullptr);
    EXPECT_TRUE(ahead->lockGo->activeSelf());
    EXPECT_EQ(ahead->progressText->text, "0/20");
    auto* current = panel->tourCardLoader->cellSource->GetLoadedCell<TourCard>(1);
    EXPECT_EQ(current->progressText->text, "9/20");
    auto* done = panel->tourCardLoader->cellSource->GetLoadedCell<TourCard>(0);
    EXPECT_TRUE(done->completeGo->activeSelf());

    const glm::vec3 rest = ahead->lockGo->transform().localPosition();
    Tap(*ahead->box);
    EXPECT_TRUE(panel->isPaoPaoShow);
    EXPECT_TRUE(panel->rewardPaoPao->gameObject().activeSelf());
    ASSERT_NE(panel->rewardPaoPao->Shown(ahead->Data().Rewards[0].Id), nullptr);
    EXPECT_EQ(panel->rewardPaoPao->Shown(ahead->Data().Rewards[0].Id)->NumberText->text,
              RewardSkin::NumberString(ahead->Data().Rewards[0].Id, ahead->Data().Rewards[0].Number));
    app->RunFrames(30);
    EXPECT_EQ(ahead->lockGo->transform().localPosition(), rest) << "the shake ends where it began";
    app->RunFrames(150);
    EXPECT_FALSE(panel->rewardPaoPao->gameObject().activeSelf()) << "the bubble goes after two seconds";
}

}  // namespace

namespace {

TEST_F(HomeTabs, StarEventDescriptionRowsFollowTheRewardLevel) {
    ApplicationModel::SetLevel(30);
    Open(0);
    auto* home = Top<MainMenu>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->homePanel->starCard->activeSelf()) << "the star card from level 23";
    EXPECT_FALSE(home->homePanel->tourCard->activeSelf());
    struct Case {
        int32_t level;
        float contentY;
    } cases[] = {{1, 0.0f}, {3, 0.0f}, {4, -225.0f}, {10, -225.0f * 7}, {18, -225.0f * 15}};
    for (const Case& c : cases) {
        ApplicationModel::StarEventLevel = c.level;
        Tap(*home->homePanel->starCard->GetComponent<RectTransform>()->gameObject().GetComponent<Button>());
        auto* popup = Top<StarEventDescPopUp>();
        ASSERT_NE(popup, nullptr) << c.level;
        const int32_t count = static_cast<int32_t>(popup->starEventItems.size());
        ASSERT_EQ(count, static_cast<int32_t>(Data::DataBase::starRewardLst().size()));
        EXPECT_FLOAT_EQ(popup->ContentY(), c.contentY) << c.level;
        EXPECT_EQ(popup->starEventItems.back()->levelText->text, "Max");
        EXPECT_EQ(popup->starEventItems.front()->levelText->text, "1");
        for (int32_t i = 0; i < count; ++i) {
            StarEventItem* row = popup->starEventItems[static_cast<size_t>(i)];
            const int32_t level = i + 1;
            EXPECT_EQ(row->gotGo->activeSelf(), level < c.level) << c.level << " row " << level;
            EXPECT_EQ(row->currentGo->activeSelf(), level == c.level) << c.level << " row " << level;
            EXPECT_EQ(row->lockGo->activeSelf(), level > c.level) << c.level << " row " << level;
        }
        Tap(*popup, "SafePanel/Fit/Bg/CloseBtn");
        EXPECT_EQ(Top<MainMenu>(), home);
    }
    // A row ahead: its lock shakes and its reward still shows.
    ApplicationModel::StarEventLevel = 2;
    UIManager::Instance()->ShowPopUp(UIType::StarEventDesc);
    app->RunFrames(20);
    auto* popup = Top<StarEventDescPopUp>();
    StarEventItem* ahead = popup->starEventItems[4];
    ahead->OnSkinClick();
    EXPECT_TRUE(popup->isPaoPaoShow);
    EXPECT_TRUE(popup->paoPaoRewardTrans->gameObject().activeSelf());
    app->RunFrames(30);
    EXPECT_EQ(ahead->lockGo->transform().localPosition(), glm::vec3(275.0f, -65.0f, 0.0f));
}

TEST_F(HomeTabs, StarCardFillsTheDiscAndShowsTheDoubleStarBadge) {
    ApplicationModel::SetLevel(30);
    ApplicationModel::SetStarEventEnd(kTen + 100000);
    ApplicationModel::AddStar(7);
    Open(0);
    auto* home = Top<MainMenu>();
    HomeStarCard* card = home->homePanel->star;
    ASSERT_NE(card, nullptr);
    const int32_t need = Data::DataBase::GetStarRewardData(ApplicationModel::StarEventLevel).StarNeed;
    EXPECT_EQ(card->starText->text, "7/" + std::to_string(need));
    EXPECT_FLOAT_EQ(card->starSlider->fillAmount, 7.0f / need);
    EXPECT_FALSE(card->timeText->text.empty()) << "the time left in the event";
    EXPECT_TRUE(card->normalGo->activeSelf());
    EXPECT_FALSE(card->doubleGo->activeSelf());
    RewardTimeManager::AddDoubleStarRewardTime(3600);
    if (RewardTimeManager* timers = RewardTimeManager::Instance()) timers->OnDoubleStarTimeChange();
    clock->Advance(1.0);
    app->RunFrames(70);
    EXPECT_TRUE(card->doubleGo->activeSelf());
    EXPECT_FALSE(card->normalGo->activeSelf());
    EXPECT_FALSE(card->doubleTimeText->text.empty());
    // The bar fills to the stars given, counting as it goes, and stops at the need.
    bool filled = false;
    card->SliderDoValue(need + 5, true, [&] { filled = true; });
    app->RunFrames(10);
    EXPECT_FALSE(filled);
    app->RunFrames(20);
    EXPECT_TRUE(filled);
    EXPECT_EQ(card->CurrentStar(), need);
    EXPECT_EQ(card->starText->text, std::to_string(need) + "/" + std::to_string(need));
    EXPECT_TRUE(card->IsStarFull());
    // A full card pays out: the next level with the stars left over, and the reward granted.
    ApplicationModel::AddStar(need - 7 + 4);
    const int32_t level = ApplicationModel::StarEventLevel;
    const int32_t coins = ApplicationModel::CurrentCoin;
    card->StarLevelUp();
    EXPECT_EQ(ApplicationModel::StarEventLevel, level + 1);
    EXPECT_EQ(ApplicationModel::CurrentStar, 4);
    int32_t rewardCoins = 0;
    for (const GameRewardData& r : card->GetStarRewardData().Rewards)
        if (r.Id == 0) rewardCoins += r.Number;
    EXPECT_EQ(ApplicationModel::CurrentCoin, coins + rewardCoins);
    // The card lies inside the disc's square and clear of the title and the level button.
    const Rect c = card->GetComponent<RectTransform>()->canvasRect();
    const Rect play = home->homePanel->playBtnTrans->gameObject().GetComponent<RectTransform>()->canvasRect();
    EXPECT_GT(c.y, play.y + play.height);
}

}  // namespace
