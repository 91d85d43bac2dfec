#include "game/ui/home/MainMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "game/level/LevelData.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/LifeCalculater.h"
#include "game/progress/TimeConvert.h"
#include "game/progress/MobileServices.h"
#include "game/ui/UIKit.h"
#include "game/ui/home/HomePanel.h"

void MainMenu::Init() {
    if (homePanel) homePanel->Init();
    lastPanelIndex = -1;
    OnPanelChange(currentToggle);
    if (homePanel) {
        homePanel->InitStar(ApplicationModel::CurrentStar, ApplicationModel::StarEventLevel);
        homePanel->SetLevelText("LEVEL " + std::to_string(ApplicationModel::CurrentLevel));
    }
    UIBase::Init();
}

void MainMenu::OnEnter() {
    OnGameInitUpdatedEvent();
    UIBase::OnEnter();
    refreshTopBar();
}

void MainMenu::OnExit() {
    canCheckEventEnd = false;
    UIBase::OnExit();
}

void MainMenu::Update() {
    // The refill clock ticks in seconds; twice a second keeps it exact enough.
    topBarClock -= Time::unscaledDeltaTime();
    if (topBarClock <= 0.0f) refreshTopBar();
}

void MainMenu::refreshTopBar() {
    topBarClock = 0.5f;
    LifeCalculater::InitLife();
    const bool unlimited = LifeCalculater::HasReward();
    if (lifeText) lifeText->SetText(unlimited ? "inf" : std::to_string(LifeCalculater::GetCurrentLife()));
    if (lifeTimeText) {
        if (unlimited) lifeTimeText->SetText(TimeConvert::ToString(LifeCalculater::GetRewardTimeRest()));
        else if (LifeCalculater::IsFull()) lifeTimeText->SetText("FULL");
        else lifeTimeText->SetText(TimeConvert::ToString(LifeCalculater::GetSaveLifeRemaining()));
    }
    if (coinText) coinText->SetText(std::to_string(ApplicationModel::CurrentCoin));
    if (starText) starText->SetText(std::to_string(ApplicationModel::CurrentStar));
}

void MainMenu::OnGameInitUpdatedEvent() {
    OnPanelChange(currentToggle);
    if (homePanel && homePanel->starCard) {
        const bool unlocked = ApplicationModel::IsStarEventUnlock();
        homePanel->starCard->SetActive(unlocked);
        if (unlocked) {
            checkStarFly();
            return;
        }
    }
    checkTourProgress();
}

void MainMenu::checkStarFly() {
    needBtnScaleAudio = false;
    if (!homePanel || !homePanel->gameObject().activeSelf()) return;
    // The stars earned since the last visit are shown at once; their flight into the card comes
    // with the reward animations.
    homePanel->InitStar(ApplicationModel::CurrentStar, ApplicationModel::StarEventLevel);
    checkStarLevelUp();
}

void MainMenu::checkStarLevelUp() {
    // The reward presentation of a full card comes with the reward animations; until then the
    // card stays full and the chain goes on.
    checkTourProgress();
}

void MainMenu::checkTourProgress() {
    GameManager* game = GameManager::Instance();
    levelData = game ? game->LevelData() : nullptr;
    // The tour progress bar and the tour box come with the reward animations.
    levelButton();
}

void MainMenu::levelButton() {
    if (homePanel && levelData) homePanel->ChangeLevelAnim(*levelData);
    startEventCheck();
    needBtnScaleAudio = false;
}

void MainMenu::startEventCheck() {
    if (ApplicationModel::IsStarEventUnlock()) canCheckEventEnd = true;
    if (ApplicationModel::CanRateUs()) {
        MobileServices::RequestStoreReview();
        ApplicationModel::FinishRateUs();
        Log::Info("TryRateUS");
    }
}

void MainMenu::OnPanelChange(int32_t index) {
    if (index == lastPanelIndex) return;
    if (!HasPanel(index)) return;
    if (lastPanelIndex == homeTab && homePanel) homePanel->Hide();
    lastPanelIndex = index;
    if (index == homeTab && homePanel) homePanel->Show();
    if (bgImageTrans) bgImageTrans->SetAnchoredPosition({30.0f - 30.0f * static_cast<float>(index), 0.0f});
    canCheckEventEnd = false;
}

void MainMenu::ChangePannel(int32_t index) {
    if (index < 0 || index == currentToggle || index >= static_cast<int32_t>(tabs.size()) || !HasPanel(index)) return;
    currentToggle = index;
    if (chooseTrans && tabs[static_cast<size_t>(index)]) {
        auto* tab = tabs[static_cast<size_t>(index)]->gameObject().GetComponent<RectTransform>();
        if (tab) chooseTrans->SetAnchoredPosition(tab->anchoredPosition());
    }
    OnPanelChange(index);
}

namespace {

Text* counter(Scene& scene, Transform& bar, const char* name, float x, Color iconColor, const char* glyph,
              Text** subText) {
    Image* pill = UIKit::Panel(scene, name, bar, {x, 0.0f}, {300.0f, 96.0f}, Colors::Hex(0x0B1224, 0.85f), 48);
    pill->raycastTarget = false;
    Transform& p = pill->gameObject().transform();
    RectTransform* icon = UIKit::Element(scene, "Icon", p, {-110.0f, 0.0f}, {110.0f, 110.0f});
    auto* img = icon->gameObject().AddComponent<Image>();
    img->sprite = Shapes::Circle(128);
    img->color = iconColor;
    img->raycastTarget = false;
    UIKit::Label(scene, "Glyph", icon->transform(), {0.0f, 0.0f}, {110.0f, 110.0f}, glyph, 60.0f);
    if (subText) {
        *subText = UIKit::Label(scene, "Time", p, {40.0f, -22.0f}, {200.0f, 44.0f}, "", 30.0f, UIKit::gold);
        return UIKit::Label(scene, "Value", p, {40.0f, 16.0f}, {200.0f, 60.0f}, "0", 48.0f);
    }
    return UIKit::Label(scene, "Value", p, {30.0f, 0.0f}, {200.0f, 80.0f}, "0", 54.0f);
}

}  // namespace

MainMenu* MainMenu::Build(Scene& scene, Transform& canvas) {
    RectTransform* root = UIKit::ScreenRoot(scene, "MainMenu", canvas, 0.0f);
    auto* menu = root->gameObject().AddComponent<MainMenu>();
    WeakRef<MainMenu> self(menu);
    Transform& r = root->transform();

    // A deep felt-green backdrop, wider than the screen so that it can shift with the tab.
    GameObject* bg = scene.CreateObject("Bg", &r);
    RectTransform* bgRect = EnsureRect(*bg);
    bgRect->Set({0.5f, 0.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {1240.0f, 0.0f});
    auto* bgImg = bg->AddComponent<Image>();
    bgImg->color = Colors::Hex(0x0E5A3A);
    menu->bgImageTrans = bgRect;
    Image* glow = UIKit::Panel(scene, "Glow", bg->transform(), {0.0f, 150.0f}, {1000.0f, 1000.0f},
                               Colors::Hex(0x17804F, 0.8f), 500);
    glow->raycastTarget = false;
    UIKit::Label(scene, "Title", r, {0.0f, 640.0f}, {1060.0f, 200.0f}, "POCKET PUZZLE", 112.0f, Colors::white);

    // Top bar.
    GameObject* bar = scene.CreateObject("TopBar", &r);
    RectTransform* barRect = EnsureRect(*bar);
    barRect->Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -40.0f}, {1080.0f, 110.0f});
    menu->lifeText = counter(scene, bar->transform(), "Lives", -350.0f, UIKit::red, "\u2665", &menu->lifeTimeText);
    menu->coinText = counter(scene, bar->transform(), "Coins", 0.0f, UIKit::gold, "$", nullptr);
    menu->starText = counter(scene, bar->transform(), "Stars", 350.0f, UIKit::orange, "\u2605", nullptr);

    // Panels.
    GameObject* panels = scene.CreateObject("Panels", &r);
    EnsureRect(*panels)->Stretch();
    menu->homePanel = HomePanel::Build(scene, panels->transform());

    // Tab bar.
    GameObject* tabBar = scene.CreateObject("TabBar", &r);
    RectTransform* tabRect = EnsureRect(*tabBar);
    tabRect->Set({0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {1080.0f, 200.0f});
    auto* tabBg = tabBar->AddComponent<Image>();
    tabBg->color = Colors::Hex(0x0B1224);
    menu->chooseTrans = UIKit::Element(scene, "Choose", tabBar->transform(), {-135.0f, 0.0f}, {250.0f, 180.0f});
    auto* chooseImg = menu->chooseTrans->gameObject().AddComponent<Image>();
    chooseImg->sprite = Shapes::RoundedRect(40);
    chooseImg->type = Image::Type::Sliced;
    chooseImg->color = UIKit::panelEdge;
    chooseImg->raycastTarget = false;
    static constexpr const char* names[] = {"SHOP", "HOME", "CUES", "TOURS"};
    static constexpr const char* glyphs[] = {"$", "^", "/", "@"};
    for (int32_t i = 0; i < 4; ++i) {
        const float x = -405.0f + 270.0f * static_cast<float>(i);
        RectTransform* tab = UIKit::Element(scene, names[i], tabBar->transform(), {x, 0.0f}, {250.0f, 180.0f});
        auto* hit = tab->gameObject().AddComponent<Image>();
        hit->color = Colors::clear;
        const bool open = menu->HasPanel(i);
        const Color c = open ? Colors::white : Color(1.0f, 1.0f, 1.0f, 0.35f);
        UIKit::Label(scene, "Icon", tab->transform(), {0.0f, 25.0f}, {200.0f, 90.0f}, glyphs[i], 70.0f, c);
        UIKit::Label(scene, "Name", tab->transform(), {0.0f, -50.0f}, {240.0f, 50.0f}, names[i], 36.0f, c);
        auto* button = tab->gameObject().AddComponent<Button>();
        button->targetGraphic = hit;
        button->interactable = open;
        button->onClick.AddListener([self, i] {
            if (auto* m = self.Get()) m->ChangePannel(i);
        });
        menu->tabs[static_cast<size_t>(i)] = button;
    }
    return menu;
}
