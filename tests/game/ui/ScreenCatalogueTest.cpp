// The game as built binds every screen type to exactly one screen of its class, so no request
// of the game lands on a refusal.
#include <gtest/gtest.h>

#include <functional>

#include "engine/app/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/GameMain.h"
#include "game/progress/ApplicationModel.h"
#include "game/ui/InGame.h"
#include "game/ui/InGameSettingPopUp.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIManager.h"
#include "game/ui/home/MainMenu.h"
#include "game/ui/popups/GameBeforePopUp.h"
#include "game/ui/popups/GameFailPopUp.h"
#include "game/ui/popups/GameRevivePopUp.h"
#include "game/ui/popups/LevelAnimComplete.h"
#include "game/ui/popups/LevelComplete.h"
#include "game/ui/popups/LifeSupplementPopUp.h"
#include "game/ui/popups/PropSupplementPopUp.h"
#include "game/ui/popups/QuitConfirmPopUp.h"
#include "game/ui/popups/SettingPopUp.h"
#include "game/ui/popups/ShopPopUp.h"
#include "game/ui/popups/StarEventDescPopUp.h"
#include "game/ui/popups/StarEventStartPopUp.h"

namespace {

// The cast looks at the object's real class, so a null pointer, which is what an unregistered type
// yields, gives false rather than a crash. A class derived from T passes as well.
template <class T>
bool Is(UIBase* screen) {
    return dynamic_cast<T*>(screen) != nullptr;
}

// The store lives in memory and the hooks are cleared before Reload, so neither saved progress nor
// another test's hooks shape the game built here. The store is opened before the first game and
// closed after the last one is gone.
TEST(ScreenCatalogue, EveryTypeHasItsOneScreen) {
    PlayerPrefs::Open(":memory:");
    ApplicationModel::hooks = {};
    ApplicationModel::Reload();
    // Either level-complete variant fills its slot.
    for (int variant : {1, 2}) {
        // Config, application and options belong to the loop body, so each variant builds a whole
        // game of its own and the first is destroyed before the second begins.
        AppConfig config;
        config.headless = true;
        Application app(config);
        GameOptions options;
        options.startAttempt = false;
        options.levelCompleteVariant = variant;
        ASSERT_TRUE(BuildGame(app, options));
        app.Frame();
        UIManager* ui = UIManager::Instance();
        ASSERT_NE(ui, nullptr);

        // Both arms of the variant choice are functions of type bool(UIBase*), so the conditional
        // compiles and the chosen check is stored in the row like the others.
        struct Row {
            UIType type;
            const char* screenClass;
            std::function<bool(UIBase*)> is;
        } rows[] = {
            {UIType::MainMenu, "MainMenu", Is<MainMenu>},
            {UIType::InGame, "InGame", Is<InGame>},
            {UIType::LevelComplete, variant == 2 ? "LevelAnimComplete" : "LevelComplete",
             variant == 2 ? Is<LevelAnimComplete> : Is<LevelComplete>},
            {UIType::LevelFail, "GameFailPopUp", Is<GameFailPopUp>},
            {UIType::Setting, "SettingPopUp", Is<SettingPopUp>},
            {UIType::Revive, "GameRevivePopUp", Is<GameRevivePopUp>},
            {UIType::GameBeforePopUp, "GameBeforePopUp", Is<GameBeforePopUp>},
            {UIType::InGamePause, "InGameSettingPopUp", Is<InGameSettingPopUp>},
            {UIType::LifeSupplement, "LifeSupplementPopUp", Is<LifeSupplementPopUp>},
            {UIType::QuitConfirm, "QuitConfirmPopUp", Is<QuitConfirmPopUp>},
            {UIType::PropSupplement, "PropSupplementPopUp", Is<PropSupplementPopUp>},
            {UIType::StarEventStart, "StarEventStartPopUp", Is<StarEventStartPopUp>},
            {UIType::StarEventDesc, "StarEventDescPopUp", Is<StarEventDescPopUp>},
            {UIType::ShopPopUp, "ShopPopUp", Is<ShopPopUp>},
        };
        // Enumerators count from 0, so the last one plus 1 is the number of types: ShopPopUp is
        // 13, hence 14 rows. A type appended after ShopPopUp has to take its place here as well as
        // get a row.
        ASSERT_EQ(std::size(rows), static_cast<size_t>(UIType::ShopPopUp) + 1) << "a row per type";
        for (const Row& row : rows) {
            // The array is walked by hand because a lookup by type can't tell one entry from two.
            // A count of 0 means a missing screen, 2 a doubled one.
            int entries = 0;
            for (const UIManager::UIInfo& info : ui->uiBaseArry)
                if (info.uiType == row.type) ++entries;
            EXPECT_EQ(entries, 1) << row.screenClass;
            EXPECT_TRUE(ui->IsRegistered(row.type)) << row.screenClass;
            EXPECT_TRUE(row.is(ui->getUiBase(row.type))) << row.screenClass;
        }
    }
    PlayerPrefs::Close();
}

}  // namespace
