// The home screen's entry chain against what the player is owed: a full star card pays its reward
// level exactly once (granted as the presentation starts, so a game closed mid-way neither pays
// twice nor loses it), double stars are stored twice, the left-over stars fill the next level, a
// finished tour pays its box once and the next tour follows, and the claim flies the items.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/cue/CueSkinData.h"
#include "game/level/GameManager.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/DataBase.h"
#include "game/progress/RewardTimeManager.h"
#include "game/ui/RewardSkin.h"
#include "game/ui/home/CueCard.h"
#include "game/ui/home/HomeItemGetAnimation.h"
#include "game/ui/home/HomePanel.h"
#include "game/ui/home/HomeStarCard.h"
#include "game/ui/home/HomeStarFlyAnimation.h"
#include "game/ui/home/HomeTourChangeAnimation.h"
#include "game/ui/home/MainMenu.h"
#include "tests/fixtures/FingerTargets.h"
#include "tests/fixtures/LabelHeights.h"
#include "tests/game/screens/HomeFixture.h"

namespace {

// Each test opens the home screen first and only then changes the saved stars or level, so that
// Enter finds a gain still to be presented. AwaitClaim stops where the presentation needs the
// player and Claim gives the tap, so checks placed between the two see what was granted before any
// tap.
class HomeRewardChain : public HomeFixture {
protected:
    // Looked up on every call, so it still works after Restart. Pointers kept from before a
    // restart belong to the app that was reset and must not be used again.
    MainMenu* Home() { return Top<MainMenu>(); }
    /// Back to the home screen as after a level: the entry chain runs.
    void Enter() {
        GameManager::Instance()->GameInit();
        app->RunFrames(2);
    }
    /// Runs until the presentation waits for a claim.
    bool AwaitClaim(int frames = 240) {
        // Both conditions count: the reward view has to be up and its button has to accept a tap.
        // A box passes through here twice, once closed and once open.
        return app->RunUntil(
            [&] {
                HomeItemGetAnimation* items = Home()->homeItemGetAnimation;
                return items->gameObject().activeSelf() && items->tapBtn->interactable;
            },
            frames);
    }
    void Claim() {
        // The frames after the tap let it take effect before a following AwaitClaim looks at the
        // same button again.
        Tap(*Home()->homeItemGetAnimation->tapBtn);
        app->RunFrames(10);
    }
    void Restart() {
        // The order matters: the old app goes first, then the model is read again from the store,
        // then a new home opens. Without the reload the static values would outlive the app and
        // hide one that was never stored.
        app.reset();
        ApplicationModel::Reload();
        Open(0);
    }
};

TEST_F(HomeRewardChain, FullCardPaysItsRewardLevelOnceEvenAcrossARestart) {
    // Level 30 is past the start of the star card at level 23 and in the middle of tour 2, so no
    // tour box joins the chain.
    ApplicationModel::SetLevel(30);
    ApplicationModel::SetStarEventEnd(kTen + 100000);
    Open(0);
    const EventRewardData level1 = Data::DataBase::GetStarRewardData(1);
    ASSERT_EQ(level1.RewardId, 0) << "level 1 pays a single coin item";
    const int32_t coins = ApplicationModel::CurrentCoin;
    // Two more than the level needs: the card fills, level 1 is paid and 2 stars remain for level
    // 2.
    ApplicationModel::AddStar(level1.StarNeed + 2);
    Enter();
    HomeStarFlyAnimation* fly = Home()->homeStarFlyAnimation;
    EXPECT_TRUE(fly->gameObject().activeSelf()) << "the stars fly in";
    // The flight shows the whole gain, including the two stars that spill over into the next
    // level.
    EXPECT_EQ(fly->shownAdd, level1.StarNeed + 2);
    ASSERT_TRUE(AwaitClaim());
    // Granted as it is shown: the coins, the next level, the stars left over.
    EXPECT_EQ(ApplicationModel::CurrentCoin, coins + level1.Rewards[0].Number);
    EXPECT_EQ(ApplicationModel::StarEventLevel, 2);
    EXPECT_EQ(ApplicationModel::CurrentStar, 2);
    EXPECT_EQ(Home()->homeItemGetAnimation->tapText->text, "Tap to Claim");
    const auto levelups = Logged("event_star_levelup");
    ASSERT_EQ(levelups.size(), 1u);

    // Closed before the claim: nothing is paid again, nothing is lost.
    Restart();
    // Long enough for a second presentation to show up if one were still owed; checked at once,
    // its absence would prove little.
    app->RunFrames(120);
    EXPECT_EQ(ApplicationModel::CurrentCoin, coins + level1.Rewards[0].Number);
    EXPECT_EQ(ApplicationModel::StarEventLevel, 2);
    EXPECT_EQ(ApplicationModel::CurrentStar, 2);
    EXPECT_FALSE(Home()->homeItemGetAnimation->gameObject().activeSelf());
    EXPECT_EQ(Home()->homePanel->star->CurrentLevel(), 2);
    EXPECT_EQ(Home()->homePanel->star->starText->text,
              "2/" + std::to_string(Data::DataBase::GetStarRewardData(2).StarNeed));
}

TEST_F(HomeRewardChain, ClaimFliesTheCoinsAndTheLeftOverStarsFillTheNextLevel) {
    ApplicationModel::SetLevel(30);
    ApplicationModel::SetStarEventEnd(kTen + 100000);
    Open(0);
    const EventRewardData level1 = Data::DataBase::GetStarRewardData(1);
    ApplicationModel::AddStar(level1.StarNeed + 3);
    Enter();
    ASSERT_TRUE(AwaitClaim());
    Claim();
    // The same card object is refilled for level 2. The wait also asks for the star flight to be
    // gone, because the count alone could pass through 3 while stars are still moving.
    HomeStarCard* card = Home()->homePanel->star;
    // The coins land, the next level's picture flies into the card, the three stars fill it.
    ASSERT_TRUE(app->RunUntil(
        [&] { return card->CurrentStar() == 3 && !Home()->homeStarFlyAnimation->gameObject().activeSelf(); },
        600));
    EXPECT_EQ(card->CurrentLevel(), 2);
    ASSERT_NE(card->GetStarRewardSkin(), nullptr);
    EXPECT_EQ(card->GetStarRewardSkin()->Id, Data::DataBase::GetStarRewardData(2).RewardId);
    EXPECT_TRUE(card->GetStarRewardSkin()->gameObject().activeInHierarchy());
    EXPECT_FALSE(Home()->homeItemGetAnimation->gameObject().activeSelf());
    EXPECT_FALSE(Home()->hasEventReward);
    EXPECT_TRUE(Home()->canCheckEventEnd) << "the chain ran to its end";
}

TEST_F(HomeRewardChain, DoubleStarsAreStoredTwiceAndCountedUp) {
    ApplicationModel::SetLevel(30);
    ApplicationModel::SetStarEventEnd(kTen + 100000);
    // Set before the home opens and the stars are added, so that both fall within the double time.
    RewardTimeManager::AddDoubleStarRewardTime(3600);
    Open(0);
    // Doubled to 6 this still stays below what level 1 needs, so no reward interrupts the flight
    // and the card can end at 6.
    ApplicationModel::AddStar(3);
    Enter();
    EXPECT_EQ(ApplicationModel::CurrentStar, 6) << "stored before the flight";
    HomeStarFlyAnimation* fly = Home()->homeStarFlyAnimation;
    EXPECT_EQ(fly->shownAdd, 6);
    app->RunFrames(50);
    EXPECT_EQ(fly->flyText->text, "6") << "the count runs from 3 to 6";
    ASSERT_TRUE(app->RunUntil([&] { return !fly->gameObject().activeSelf(); }, 300));
    EXPECT_EQ(Home()->homePanel->star->CurrentStar(), 6);
    const auto obtained = Logged("event_star_obtain");
    ASSERT_EQ(obtained.size(), 1u);
    EXPECT_EQ(obtained[0].second["origin"], "double_obtain");
    // Only the extra stars are logged under this origin: 3 of the 6 stored.
    EXPECT_EQ(obtained[0].second["number"], 3);
}

TEST_F(HomeRewardChain, BoxOpensAtTheFirstTapAndTheSecondClaimsItsItems) {
    ApplicationModel::SetLevel(30);
    ApplicationModel::SetStarEventEnd(kTen + 100000);
    // Level 8 pays a box of three: coins and two props.
    ApplicationModel::StarLevelUp(0, 8, EventRewardData{});
    // The jump to level 8 comes before the opening, and the coin and prop counts are read after
    // it, so they measure only what the chain grants.
    Open(0);
    const EventRewardData level8 = Data::DataBase::GetStarRewardData(8);
    ASSERT_EQ(level8.Rewards.size(), 3u);
    const int32_t coins = ApplicationModel::CurrentCoin;
    const int32_t aim = ApplicationModel::GetCurrentPropNumber(101);
    ApplicationModel::AddStar(level8.StarNeed);
    Enter();
    ASSERT_TRUE(AwaitClaim());
    HomeItemGetAnimation* items = Home()->homeItemGetAnimation;
    EXPECT_EQ(items->tapText->text, "Tap to Open");
    EXPECT_FALSE(items->isBoxOpen);
    app->RunFrames(30);
    // The result must be above zero, so a check that found no labels cannot pass.
    EXPECT_GT(LabelHeights::ExpectReadable(items->gameObject(), "the box closed"), 0);
    EXPECT_GT(FingerTargets::ExpectReachable(items->gameObject(), "the box closed"), 0);
    // The box is still closed here, yet its coins and prop are already in the player's stock.
    EXPECT_EQ(ApplicationModel::CurrentCoin, coins + 150);
    EXPECT_EQ(ApplicationModel::GetCurrentPropNumber(101), aim + 1);
    Claim();
    ASSERT_TRUE(AwaitClaim());
    EXPECT_TRUE(items->isBoxOpen) << "the first tap only opens";
    ASSERT_EQ(items->currentBoxItems.size(), 3u);
    // Coins show the bare number, props carry an x before theirs.
    EXPECT_EQ(items->currentBoxItems[0]->NumberText->text, "150");
    EXPECT_EQ(items->currentBoxItems[1]->NumberText->text, "x1");
    EXPECT_GT(LabelHeights::ExpectReadable(items->gameObject(), "the box open"), 0);
    EXPECT_GT(FingerTargets::ExpectReachable(items->gameObject(), "the box open"), 0);
    Claim();
    ASSERT_TRUE(app->RunUntil([&] { return !items->gameObject().activeSelf(); }, 600));
    EXPECT_EQ(Home()->homePanel->star->CurrentLevel(), 9);
    EXPECT_EQ(ApplicationModel::CurrentCoin, coins + 150) << "the claim grants nothing more";
}

TEST_F(HomeRewardChain, FinishedTourPaysItsBoxOnceAndTheNextTourFollows) {
    // Level 20 is the last of the first tour. The home opens on it unfinished, so the step to 21
    // below is what completes the tour.
    ApplicationModel::SetLevel(20);
    Open(0);
    const TourData& first = Data::DataBase::LoadTourDataByLevelId(20);
    ASSERT_EQ(first.FinishLevelId, 20);
    const int32_t coins = ApplicationModel::CurrentCoin;
    const int32_t hand = ApplicationModel::GetCurrentPropNumber(100);
    // Level 20 won: the current level is 21.
    ApplicationModel::SetLevel(21);
    Enter();
    ASSERT_TRUE(AwaitClaim());
    EXPECT_EQ(ApplicationModel::CurrentCoin, coins + 100);
    EXPECT_EQ(ApplicationModel::GetCurrentPropNumber(100), hand + 1);
    Claim();
    ASSERT_TRUE(AwaitClaim());
    Claim();
    HomeTourChangeAnimation* tour = Home()->homeTourChangeAnimation;
    // Waited for first: straight after the claim the background may not be up yet, and the wait
    // for it to disappear would then end at once.
    ASSERT_TRUE(app->RunUntil([&] { return tour->isAnimationed; }, 300));
    ASSERT_TRUE(app->RunUntil([&] { return !tour->bgCanvasGroup->gameObject().activeSelf(); }, 600));
    EXPECT_EQ(tour->currentNameText->text, Data::DataBase::LoadTourDataByLevelId(21).Name);
    // Level 21 is the first of the second tour, so 21 - 21 = 0 of its 20 levels are done.
    EXPECT_EQ(tour->currentProgText->text, "0/20");
    EXPECT_EQ(tour->GetTourRewardData().Level, 2);
    EXPECT_EQ(ApplicationModel::CurrentCoin, coins + 100);

    Restart();
    // Gives the entry chain time to show the box again if the payment had not been stored.
    app->RunFrames(120);
    EXPECT_FALSE(Home()->homeItemGetAnimation->gameObject().activeSelf()) << "the tour is not paid again";
    EXPECT_EQ(ApplicationModel::CurrentCoin, coins + 100);
    EXPECT_EQ(ApplicationModel::GetCurrentPropNumber(100), hand + 1);
}

// Level 10 pays a cue skin in its box: once claimed the skin is the player's, new-marked, and
// usable before its tour, after a restart too.
TEST_F(HomeRewardChain, CueSkinRewardIsThePlayersToUse) {
    ApplicationModel::SetLevel(30);
    ApplicationModel::SetStarEventEnd(kTen + 100000);
    // Starts level 10 with no stars and an empty reward, so adding exactly StarNeed fills the card
    // and the skin can come only from the chain.
    ApplicationModel::StarLevelUp(0, 10, EventRewardData{});
    Open(0);
    const EventRewardData level10 = Data::DataBase::GetStarRewardData(10);
    ASSERT_EQ(level10.Rewards[0].Id, 1000);
    // For reward id 1000 the Number is the id of the skin, not an amount.
    const int32_t skin = level10.Rewards[0].Number;
    CueSkinData data;
    data.id = skin;
    // A tour far beyond level 30, so progress cannot unlock the skin and only the reward can make
    // it available.
    data.tourId = 99;
    EXPECT_FALSE(CueCard::IsAvailable(data)) << "out of reach before the reward";
    ApplicationModel::AddStar(level10.StarNeed);
    Enter();
    ASSERT_TRUE(AwaitClaim());
    // Already usable while the box is closed; the two claims below only open it and send the items
    // off.
    EXPECT_TRUE(CueCard::IsAvailable(data));
    EXPECT_TRUE(ApplicationModel::IsMarkedCue(skin));
    Claim();
    ASSERT_TRUE(AwaitClaim());
    Claim();
    ASSERT_TRUE(app->RunUntil([&] { return !Home()->homeItemGetAnimation->gameObject().activeSelf(); }, 600));
    EXPECT_TRUE(Home()->cueTipsTrans->gameObject().activeSelf()) << "the cue tab's badge";
    Restart();
    EXPECT_TRUE(CueCard::IsAvailable(data));
}

}  // namespace
