// The level controller's start-up stages: stage 1 creates the templates and switches on the
// objects one per frame with its progress reports; stage 2 goes to the menu or, before the first
// tutorial is finished, straight into the tutorial attempt. Behind the loading screen, the
// game's screens are those templates.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/GameMain.h"
#include "game/level/GameManager.h"
#include "game/progress/ApplicationModel.h"
#include "game/ui/PreLoading.h"
#include "game/ui/UIManager.h"

namespace {

AppConfig Headless() {
    AppConfig c;
    c.headless = true;
    return c;
}

TEST(StartUpStages, StageOneMakesOneThingPerFrameAndReportsProgress) {
    Application app(Headless());
    GameManager* game = app.scene().CreateObject("GameManager")->AddComponent<GameManager>();
    int made = 0;
    for (int i = 0; i < 2; ++i)
        game->instantiateGos.push_back([&made, &app](Transform* parent) {
            ++made;
            return app.scene().CreateObject("Made", parent);
        });
    GameObject* later = app.scene().CreateObject("Later");
    later->SetActive(false);
    game->activeGos.push_back(later);

    std::vector<float> progress;
    std::vector<int> madeAtReport;
    game->StartRoutine(game->InitStartAsyncStep1([&](float p) {
        progress.push_back(p);
        madeAtReport.push_back(made);
    }));
    app.RunFrames(10);
    Log::SetEnabled(true);  // stage 1 switches the log off, as release start-up does

    // n = 2 templates x 2 + 1 object = 5; each = 0.18.
    const std::vector<float> expected = {0.0f, 0.36f, 0.72f, 1.0f};
    ASSERT_EQ(progress.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(progress[i], expected[i], 1e-6f) << i;
    EXPECT_EQ(madeAtReport, (std::vector<int>{1, 2, 2, 2}));
    EXPECT_TRUE(later->activeSelf());
}

TEST(StartUpStages, TheLoadingScreenSilencesTheLogAndBuildsTheScreensOnePerFrame) {
    PlayerPrefs::Open(":memory:");
    ApplicationModel::hooks = {};
    ApplicationModel::Reload();
    ApplicationModel::Tutorial1Finish();
    {
        Application app(Headless());
        GameOptions options;
        options.startup = true;
        ASSERT_TRUE(BuildGame(app, options));
        app.Frame();
        EXPECT_FALSE(Log::IsEnabled()) << "the loading screen's start switches the log off";
        EXPECT_EQ(GameManager::Instance(), nullptr) << "before the level scene is built";

        struct Seen {
            size_t registered;
            bool awake;
            float realProg;
        };
        std::vector<Seen> seen;
        for (int i = 0; i < 600 && app.scene().FindObjectOfType<PreLoading>(true); ++i) {
            app.Frame();
            auto* ui = app.scene().FindObjectOfType<UIManager>(true);
            auto* loading = app.scene().FindObjectOfType<PreLoading>(true);
            if (!ui || !loading) continue;
            seen.push_back({ui->uiBaseArry.size(), UIManager::Instance() == ui, loading->realProg});
        }
        Log::SetEnabled(true);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front().registered, 0u) << "the screens are not built with the scene";
        int framesWithNewScreens = 0;
        for (size_t i = 1; i < seen.size(); ++i) {
            const size_t added = seen[i].registered - seen[i - 1].registered;
            // One piece per frame (the in-game display brings its pause popup along).
            EXPECT_LE(added, 2u) << "frame " << i;
            if (added > 0) {
                ++framesWithNewScreens;
                EXPECT_GT(seen[i].realProg, seen[i - 1].realProg) << "the bar follows, frame " << i;
                EXPECT_FALSE(seen[i].awake) << "the manager wakes once every screen is there";
            }
            EXPECT_GE(seen[i].realProg, seen[i - 1].realProg) << "frame " << i;
        }
        EXPECT_GE(framesWithNewScreens, 10);
        EXPECT_EQ(seen.back().registered, static_cast<size_t>(UIType::ShopPopUp) + 1);
        EXPECT_TRUE(seen.back().awake);
        UIManager* ui = UIManager::Instance();
        ASSERT_NE(ui, nullptr);
        ASSERT_EQ(ui->Stack().size(), 1u);
        EXPECT_EQ(ui->Stack().front(), ui->getUiBase(UIType::MainMenu));
    }
    Log::SetEnabled(true);
    PlayerPrefs::Close();
}

// The page may show the loading screen's picture before the game starts: the screen's shortest
// time then counts from that first sight, and its bar goes on from there in the game's first
// frame. The virtual clock runs 60 frames a second.
TEST(StartUpStages, TheLoadingMinimumCountsFromWhenThePageFirstShowedIt) {
    struct Run {
        float firstBar = -1.0f;   // the bar after the first frame
        double goneAfter = -1.0;  // real seconds from the start until the loading screen was gone
    };
    // `shownFor`: seconds the page showed the picture before the game began; 0 for none.
    auto run = [](double shownFor) {
        PlayerPrefs::Open(":memory:");
        ApplicationModel::hooks = {};
        ApplicationModel::Reload();
        ApplicationModel::Tutorial1Finish();
        Run r;
        {
            Application app(Headless());
            EXPECT_TRUE(app.Open());
            const double start = Time::realtimeSinceStartup();
            GameOptions options;
            options.startup = true;
            if (shownFor > 0.0) options.loadingShownSince = start - shownFor;
            EXPECT_TRUE(BuildGame(app, options));
            app.Frame();
            if (auto* loading = app.scene().FindObjectOfType<PreLoading>(true)) r.firstBar = loading->value;
            for (int i = 0; i < 600 && app.scene().FindObjectOfType<PreLoading>(true); ++i) app.Frame();
            if (!app.scene().FindObjectOfType<PreLoading>(true))
                r.goneAfter = Time::realtimeSinceStartup() - start;
        }
        Log::SetEnabled(true);
        PlayerPrefs::Close();
        return r;
    };
    const Run own = run(0.0);
    const Run paged = run(1.2);
    ASSERT_GT(own.goneAfter, 0.0);
    ASSERT_GT(paged.goneAfter, 0.0);
    // Counted from the game's first frames, the whole minimum and the fade follow them.
    EXPECT_GE(own.goneAfter, PreLoading::minTime + 0.15);
    EXPECT_FLOAT_EQ(own.firstBar, 0.0f) << "nothing shown before: the bar starts empty";
    // Seen 1.2 s before the game started: half the minimum is gone, and so is the bar's half.
    EXPECT_NEAR(paged.firstBar, 1.2f / PreLoading::minTime, 0.02f);
    EXPECT_GE(paged.goneAfter + 1.2, PreLoading::minTime + 0.15) << "still the whole minimum";
    EXPECT_NEAR(own.goneAfter - paged.goneAfter, 1.2, 0.1) << "the screen leaves that much sooner";
}

TEST(StartUpStages, StageTwoStartsTheTutorialLevelOnlyOnFirstLaunch) {
    for (bool tutorialDone : {false, true}) {
        PlayerPrefs::Open(":memory:");
        ApplicationModel::hooks = {};
        ApplicationModel::Reload();
        if (tutorialDone) ApplicationModel::Tutorial1Finish();
        Application app(Headless());
        GameOptions options;
        options.startAttempt = false;
        ASSERT_TRUE(BuildGame(app, options));
        app.Frame();
        GameManager* game = GameManager::Instance();
        ASSERT_NE(game, nullptr);
        game->StartRoutine(game->InitStartAsyncStep2());
        app.RunFrames(5);
        if (tutorialDone) {
            EXPECT_EQ(game->State(), GameState::Init);
            EXPECT_EQ(game->CurrentTable(), nullptr);
            ASSERT_NE(game->LevelData(), nullptr) << "the menu knows the current level";
        } else {
            EXPECT_EQ(game->State(), GameState::Player);
            EXPECT_NE(game->CurrentTable(), nullptr);
            EXPECT_GT(game->CueRest(), 0);
        }
        EXPECT_EQ(game->LevelData() ? game->LevelData()->id : 0, ApplicationModel::CurrentLevel)
            << tutorialDone;
    }
    PlayerPrefs::Close();
}

}  // namespace
