#include "game/GameMain.h"

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/PageState.h"
#include "game/ads/TestAdView.h"
#include "game/ads/ZELQNewAdManager.h"
#include "game/audio/AudioPlayer.h"
#include "game/audio/AudioTemplate.h"
#include "game/balls/BillardController.h"
#include "game/balls/BillardFactorySO.h"
#include "game/balls/BillardPoolSO.h"
#include "game/balls/BillardShadowFactorySO.h"
#include "game/balls/BillardShadowPoolSO.h"
#include "game/common/DelayToInvoke.h"
#include "game/cue/CueTemplate.h"
#include "game/events/ABTestUtils.h"
#include "game/events/BoolEventChannelSO.h"
#include "game/events/EventChannelAssets.h"
#include "game/events/EventManager.h"
#include "game/events/GameChannels.h"
#include "game/events/IntEventChannelSO.h"
#include "game/events/RemoteConfigController.h"
#include "game/events/StatisticsController.h"
#include "game/events/VoidEventChannelSO.h"
#include "game/events/VoidEventListener.h"
#include "game/level/GameManager.h"
#include "game/level/PropManager.h"
#include "game/physics/GamePhysics.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/DataBase.h"
#include "game/progress/LifeManager.h"
#include "game/progress/MobileServicesInitializer.h"
#include "game/progress/RewardTimeManager.h"
#include "game/table/PocketTrigger.h"
#include "game/ui/Adbreak.h"
#include "game/ui/ComfortLook.h"
#include "game/ui/GameView.h"
#include "game/ui/InGame.h"
#include "game/ui/InGameTemplate.h"
#include "game/ui/PreLoading.h"
#include "game/ui/PropButton.h"
#include "game/ui/ShopItemGetAnimation.h"
#include "game/ui/StoreNotice.h"
#include "game/ui/Tutorial.h"
#include "game/ui/TutorialTemplate.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIItemManager.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIManager.h"
#include "game/ui/effects/EffectManager.h"
#include "game/ui/effects/EffectTemplate.h"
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

// The data assets of the level scene (pools, factories, the table catalogue) live as long as
// the scene object that holds them.
class GameAssets : public Component {
public:
    ZELQ::BillardFactorySO billardFactory;
    ZELQ::BillardShadowFactorySO shadowFactory;
    ZELQ::BillardPoolSO billardPool;
    ZELQ::BillardShadowPoolSO shadowPool;
};

}  // namespace

namespace {

// The rules name no screen: they reach them through these hooks.
void connectScreens() {
    auto show = [](UIType type) {
        return [type] {
            if (UIManager* ui = UIManager::Instance()) ui->ShowUI(type);
        };
    };
    auto pop = [](UIType type) {
        return [type] {
            if (UIManager* ui = UIManager::Instance()) ui->ShowPopUp(type);
        };
    };
    GameManager::ScreenHooks& hooks = GameManager::screenHooks;
    hooks.ShowMainMenu = show(UIType::MainMenu);
    hooks.ShowInGame = show(UIType::InGame);
    hooks.ShowRevive = pop(UIType::Revive);
    hooks.ShowLevelComplete = pop(UIType::LevelComplete);
    hooks.ShowLevelFail = pop(UIType::LevelFail);
    hooks.TutorialShow = [](int32_t tutorialIndex, int32_t step) {
        if (UIManager* ui = UIManager::Instance()) ui->TutorialShow(tutorialIndex, step);
    };
    hooks.ShowAdbreak = [](const std::string& name) {
        if (UIManager* ui = UIManager::Instance()) ui->ShowAdbreak(name, nullptr);
    };
    hooks.ShowLevelClear = [](int32_t stars, std::function<void()> done) {
        UIItemManager* items = UIItemManager::Instance();
        if (items) items->ShowLevelClear(stars, std::move(done));
        return items != nullptr;
    };
}

// The screens as pieces made one at a time, in the order they cover each other; each registers
// with the screen manager, which must still be asleep. Pieces read what earlier ones made
// through `made`.
std::vector<Template> screenTemplates(Scene& scene, Canvas& canvas, UIManager& ui, EffectManager& effects,
                                      const ShotControls& controls, int levelCompleteVariant) {
    struct Made {
        MainMenu* menu = nullptr;
        InGame* inGame = nullptr;
    };
    auto made = std::make_shared<Made>();
    Scene* sc = &scene;
    Canvas* cv = &canvas;
    UIManager* manager = &ui;
    Transform* c = &canvas.transform();
    // A popup or screen whose Build answers the screen to register under `type`.
    auto screen = [sc, c, manager](UIType type, auto build) -> Template {
        return [sc, c, manager, type, build](Transform*) -> GameObject* {
            UIBase* built = build(*sc, *c);
            manager->uiBaseArry.push_back({type, built});
            return built ? &built->gameObject() : nullptr;
        };
    };
    std::vector<Template> pieces;
    pieces.push_back([sc, c, manager, made](Transform*) -> GameObject* {
        made->menu = MainMenu::Build(*sc, *c);
        manager->uiBaseArry.push_back({UIType::MainMenu, made->menu});
        return &made->menu->gameObject();
    });
    // The in-game display takes the shot controls into its columns.
    pieces.push_back([sc, cv, manager, made, effectsPtr = &effects, controls](Transform*) -> GameObject* {
        InGameTemplate::Built display = InGameTemplate::Build(*sc, *cv, *manager, &controls);
        made->inGame = display.inGame;
        if (display.inGame && display.inGame->cueRestText)
            EffectTemplate::ConnectCueCounter(*effectsPtr, &display.inGame->cueRestText->transform());
        return display.inGame ? &display.inGame->gameObject() : nullptr;
    });
    pieces.push_back(screen(UIType::GameBeforePopUp, GameBeforePopUp::Build));
    pieces.push_back(screen(UIType::Revive, GameRevivePopUp::Build));
    pieces.push_back(screen(UIType::LevelFail, GameFailPopUp::Build));
    if (levelCompleteVariant == 2)
        pieces.push_back(screen(UIType::LevelComplete, LevelAnimComplete::Build));
    else
        pieces.push_back([sc, c, manager, made](Transform*) -> GameObject* {
            LevelComplete* built = LevelComplete::Build(*sc, *c);
            // The goal display shows the balls as the in-level display draws them.
            if (made->inGame) built->billardIconSet = made->inGame->billardIconSpriteSet;
            manager->uiBaseArry.push_back({UIType::LevelComplete, built});
            return &built->gameObject();
        });
    pieces.push_back(screen(UIType::LifeSupplement, LifeSupplementPopUp::Build));
    pieces.push_back(screen(UIType::StarEventStart, StarEventStartPopUp::Build));
    pieces.push_back(screen(UIType::QuitConfirm, QuitConfirmPopUp::Build));
    pieces.push_back(screen(UIType::PropSupplement, PropSupplementPopUp::Build));
    pieces.push_back(screen(UIType::Setting, SettingPopUp::Build));
    pieces.push_back(screen(UIType::StarEventDesc, StarEventDescPopUp::Build));
    // The shop comes last of the popups: it opens over any of them.
    pieces.push_back(screen(UIType::ShopPopUp, ShopPopUp::Build));
    // Last, so that it covers every screen and popup.
    pieces.push_back([sc, c, manager](Transform*) {
        manager->adbreak = Adbreak::Build(*sc, *c);
        return manager->adbreak;
    });
    // The tutorial overlay follows the display's bars, slider and prop buttons.
    pieces.push_back([sc, manager, made](Transform*) -> GameObject* {
        Tutorial* tutorial = TutorialTemplate::Build(*sc, *manager, made->inGame);
        return tutorial ? &tutorial->gameObject() : nullptr;
    });
    // Over the ad break too: the player must not miss that progress is not being saved.
    pieces.push_back([sc](Transform*) -> GameObject* { return &StoreNotice::Build(*sc)->gameObject(); });
    pieces.push_back([sc, made](Transform*) -> GameObject* {
        UIItemManager* items = UIItemManager::Build(*sc);
        // Shop coins fly into the home screen's coin counter.
        if (made->menu && made->menu->coinText && items->shopItemGetAnimation)
            if (Transform* icon = made->menu->coinText->transform().parent()->Find("Icon"))
                items->shopItemGetAnimation->coinIconTrans = icon->gameObject().GetComponent<RectTransform>();
        // Hearts gained fly into the home screen's life counter.
        if (made->menu && made->menu->lifeText)
            items->heartAimTrans =
                made->menu->lifeText->transform().parent()->gameObject().GetComponent<RectTransform>();
        return &items->gameObject();
    });
    return pieces;
}

bool buildScene(Application& app, const GameOptions& options) {
    Scene& scene = app.scene();
    ApplicationModel::Load();
    ZELQ::GamePhysics::Instance();

    // Headless too: the camera turns pointer positions into table points.
    Presentation::Install(app);
    GameView::CreateTableCamera(scene);
    Canvas* canvas = GameView::CreateCanvas(scene);

    if (app.platform().HasHostPage()) scene.CreateObject("PageState")->AddComponent<PageState>();
    scene.CreateObject("EventManager")->AddComponent<EventManager>();
    scene.CreateObject("StatisticsController")->AddComponent<StatisticsController>();
    scene.CreateObject("RemoteConfigController")->AddComponent<RemoteConfigController>();
    ABTestUtils::Instance();
    if (app.IsQuitting()) return false;
    const bool ads = options.ads && !ZELQNewAdManager::AdsTurnedOff();
    if (ads) scene.CreateObject("ZELQNewAdManager")->AddComponent<ZELQNewAdManager>();
    InGame::bannerRoom = ads ? TestAdView::bannerHeight : 0.0f;

    auto* assets = scene.CreateObject("GameAssets")->AddComponent<GameAssets>();
    assets->billardFactory.billardTemplate = ZELQ::BillardFactorySO::StandardTemplate();
    assets->shadowFactory.billardShadowTemplate = ZELQ::BillardShadowFactorySO::StandardTemplate();
    assets->billardPool.name = "BillardPool";
    assets->shadowPool.name = "BillardShadowPool";
    assets->billardPool.SetFactory(&assets->billardFactory);
    assets->shadowPool.SetFactory(&assets->shadowFactory);

    auto* balls = scene.CreateObject("BillardController")->AddComponent<ZELQ::BillardController>();
    balls->SetPools(&assets->billardPool, &assets->shadowPool);

    GameObject* lifeObject = scene.CreateObject("LifeManager");
    lifeObject->SetActive(false);
    auto* lives = lifeObject->AddComponent<LifeManager>();
    // Lives landing on the counter (a refill, a video life) re-arm the countdown.
    auto* lifeStatus = lifeObject->AddComponent<VoidEventListener>();
    lifeStatus->_channel = &EventChannelAssets::Get<VoidEventChannelSO>(EventManager::lifeStatusChangeAsset);
    lifeStatus->OnEventRaised.Add(Delegate<>(lives, &LifeManager::OnLifeStatusChange));
    lifeObject->SetActive(true);
    scene.CreateObject("RewardTimeManager")->AddComponent<RewardTimeManager>();
    AudioTemplate::Build(scene, app.mixer());
    // The ball model and the pockets know nothing of sound; their hooks reach the audio player.
    ZELQ::GamePhysics::collisionBillardSound = [](float velMag) {
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayCollisionBillard(velMag);
    };
    ZELQ::GamePhysics::collisionTableSound = [](float velMag) {
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayCollisionTable(velMag);
    };
    PocketTrigger::pocketedSound = [](float speed) {
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayPocketed(speed);
    };
    EffectManager* effects = EffectTemplate::Build(scene);
    auto* props = scene.CreateObject("PropManager")->AddComponent<PropManager>();
    props->propStatusChangeSO = &EventChannelAssets::Get<IntEventChannelSO>(PropButton::propStatusAsset);
    CueTemplate::Build(scene);
    ShotControls controls = CueTemplate::BuildControls(scene, canvas->transform());
    // The screens come after the shot controls so that they cover them. The manager wakes only
    // once every screen has registered, so that it initialises them all in table order.
    GameObject* uiObject = scene.CreateObject("UIManager");
    uiObject->SetActive(false);
    auto* ui = uiObject->AddComponent<UIManager>();
    std::vector<Template> pieces;
    if (options.screens)
        pieces = screenTemplates(scene, *canvas, *ui, *effects, controls, options.levelCompleteVariant);
    const std::vector<GameObject*> switchOn = {uiObject};
    // Without the loading screen everything is made at once; with it, the level controller's
    // first preparation step makes one piece per frame behind the bar.
    if (!options.startup) {
        for (const Template& piece : pieces) scene.Instantiate(piece);
        for (GameObject* go : switchOn) go->SetActive(true);
    }

    GameObject* gameObject = scene.CreateObject("GameManager");
    gameObject->SetActive(false);
    auto* game = gameObject->AddComponent<GameManager>();
    game->inGameItemShowSO = &EventChannelAssets::Get<BoolEventChannelSO>(GameChannels::inGameItemShow);
    game->cueRestChangeSO = &EventChannelAssets::Get<VoidEventChannelSO>(GameChannels::cueRestChange);
    game->cueCompleteChangeSO = &EventChannelAssets::Get<VoidEventChannelSO>(GameChannels::cueCompleteChange);
    if (options.startup) {
        game->instantiateGos = std::move(pieces);
        game->activeGos = switchOn;
    }
    gameObject->SetActive(true);
    WeakRef<GameManager> weakGame(game);
    balls->SetEndMoveListener([weakGame] {
        if (GameManager* g = weakGame.Get()) g->EndMove();
    });

    ComfortLook::Apply(app);
    app.isResting = [] { return ComfortLook::Resting(); };

    if (options.level > 0) {
        std::string error;
        const LevelData* level = Data::DataBase::LoadLevelDataById(options.level, &error);
        if (!level) {
            Log::Error("{}", error);
            return false;
        }
        game->SetLevelData(level);
    }
    // Without the loading screen the game goes straight into the level: the managers finish
    // waking in the first frame; the attempt starts in the next.
    if (options.startAttempt && !options.startup)
        DelayToInvoke::DelayToInvokeByFrame(
            [weakGame] {
                if (GameManager* g = weakGame.Get()) g->GameStart();
            },
            1);
    return true;
}

}  // namespace

bool BuildGame(Application& app, const GameOptions& options) {
    Scene& scene = app.scene();
    // A game without its levels would show a loading screen and then nothing, for ever.
    std::string missing;
    if (!Data::DataBase::HasLevelFiles(&missing)) {
        Log::Error("{}", missing);
        return false;
    }
    connectScreens();
    scene.CreateObject("MobileServicesInitializer")->AddComponent<MobileServicesInitializer>();
    if (!options.startup) return buildScene(app, options);
    // The loading screen comes up first, drawn from the first frame, and builds the rest behind
    // its bar; its second preparation step opens the home screen, or the first level on a first
    // launch.
    Presentation::Install(app);
    PreLoading* loading = PreLoading::Build(scene);
    loading->shownSince = options.loadingShownSince;
    Application* application = &app;
    loading->loadMainScene = [application, options] {
        if (buildScene(*application, options)) return true;
        if (!application->IsQuitting()) application->Quit("The game cannot be built; see the lines above");
        return false;
    };
    return true;
}
