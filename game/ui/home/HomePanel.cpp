#include "game/ui/home/HomePanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "game/level/LevelData.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/DataBase.h"
#include "game/progress/RewardTimeManager.h"
#include "game/progress/TimeConvert.h"
#include "game/progress/EventRewardData.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIManager.h"

void HomePanel::Init() { gameObject().SetActive(false); }

void HomePanel::OnEnable() {
    if (RewardTimeManager* timers = RewardTimeManager::Instance(); timers && !listening) {
        timers->PlusStarEventTimer(RewardTimeManager::Action(this, &HomePanel::OnStarEventTime));
        listening = true;
    }
}

void HomePanel::OnDisable() {
    if (!listening) return;
    if (RewardTimeManager* timers = RewardTimeManager::Instance())
        timers->MinusStarEventTimer(RewardTimeManager::Action(this, &HomePanel::OnStarEventTime));
    listening = false;
}

void HomePanel::OnStarEventTime(int32_t seconds) {
    if (starTimeText) starTimeText->SetText(TimeConvert::ToString(seconds));
}

void HomePanel::RestartStarEvent() {
    InitStar(ApplicationModel::CurrentStar, ApplicationModel::StarEventLevel);
}

void HomePanel::Show() {
    StopRoutine(fadeHandle);
    if (_canvasGroup) _canvasGroup->interactable = false;
    gameObject().SetActive(true);
    fadeHandle = StartRoutine(fade(true));
}

void HomePanel::Hide() {
    StopRoutine(fadeHandle);
    if (_canvasGroup) _canvasGroup->interactable = false;
    fadeHandle = StartRoutine(fade(false));
}

Routine HomePanel::fade(bool show) {
    if (show) co_await Seconds(0.15f);
    const float duration = show ? 0.3f : 0.1f;
    const float from = _canvasGroup ? _canvasGroup->alpha : 1.0f;
    const float to = show ? 1.0f : 0.0f;
    for (float t = 0.0f; t < duration; t += Time::deltaTime()) {
        if (_canvasGroup) _canvasGroup->alpha = from + (to - from) * (t / duration);
        co_await NextFrame();
    }
    if (_canvasGroup) {
        _canvasGroup->alpha = to;
        _canvasGroup->interactable = show;
    }
    if (!show) gameObject().SetActive(false);
}

void HomePanel::SetLevelText(const std::string& text) {
    if (levelText) levelText->SetText(text);
}

void HomePanel::ChangeLevelAnim(const ::LevelData& levelData) {
    SetLevelText("LEVEL " + std::to_string(levelData.id));
    if (playBtnTrans && playBtnTrans->childCount() > 0) {
        Transform* badges = playBtnTrans->GetChild(0);
        if (badges->childCount() > 2) {
            badges->GetChild(1)->gameObject().SetActive(levelData.levelType == LevelType::Hard);
            badges->GetChild(2)->gameObject().SetActive(levelData.levelType == LevelType::VeryHard);
        }
    }
    StopRoutine(popHandle);
    popHandle = StartRoutine(pop());
}

Routine HomePanel::pop() {
    if (!playBtnTrans) co_return;
    const float start = playBtnTrans->localScale().x;
    for (float t = 0.0f; t < 0.15f; t += Time::deltaTime()) {
        playBtnTrans->SetLocalScale(glm::vec3(start + (0.6f - start) * (t / 0.15f)));
        co_await NextFrame();
    }
    co_await Seconds(0.15f);
    for (float t = 0.0f; t < 0.3f; t += Time::deltaTime()) {
        const float k = t / 0.3f - 1.0f;
        const float e = 1.0f + 2.70158f * k * k * k + 1.70158f * k * k;
        playBtnTrans->SetLocalScale(glm::vec3(0.6f + 0.4f * e));
        co_await NextFrame();
    }
    playBtnTrans->SetLocalScale(glm::vec3(1.0f));
}

void HomePanel::InitStar(int32_t starCnt, int32_t level) {
    const EventRewardData& reward = Data::DataBase::GetStarRewardData(level);
    const int32_t need = std::max(1, reward.StarNeed);
    const int32_t current = std::min(starCnt, need);
    if (starText) starText->SetText(std::to_string(current) + "/" + std::to_string(need));
    if (starFill) starFill->fillAmount = static_cast<float>(current) / static_cast<float>(need);
}

void HomePanel::OnGameStartBtnClick() {
    if (UIManager* ui = UIManager::Instance()) ui->ShowPopUp(UIType::GameBeforePopUp);
}

void HomePanel::OnStarEventBtnClick() {
    UIManager* ui = UIManager::Instance();
    if (ui && ui->IsRegistered(UIType::StarEventDesc)) ui->ShowPopUp(UIType::StarEventDesc);
}

HomePanel* HomePanel::Build(Scene& scene, Transform& parent) {
    GameObject* go = scene.CreateObject("HomePanel", &parent);
    EnsureRect(*go)->Stretch();
    auto* panel = go->AddComponent<HomePanel>();
    panel->_canvasGroup = go->AddComponent<CanvasGroup>();
    WeakRef<HomePanel> self(panel);
    Transform& p = go->transform();

    // The star event card.
    Image* card = UIKit::Panel(scene, "StarCard", p, {0.0f, 420.0f}, {880.0f, 260.0f}, UIKit::panelColor, 48);
    Transform& c = card->gameObject().transform();
    UIKit::Label(scene, "Title", c, {-180.0f, 70.0f}, {440.0f, 70.0f}, "STAR EVENT", 50.0f, UIKit::gold);
    panel->starTimeText = UIKit::Label(scene, "TimeText", c, {110.0f, 70.0f}, {220.0f, 60.0f}, "", 38.0f);
    Image* track = UIKit::Panel(scene, "Track", c, {-60.0f, -40.0f}, {600.0f, 70.0f}, Colors::Hex(0x0B1224), 35);
    track->raycastTarget = false;
    Image* fill = UIKit::Panel(scene, "Fill", track->gameObject().transform(), {0.0f, 0.0f}, {600.0f, 70.0f},
                               UIKit::gold, 35);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->raycastTarget = false;
    panel->starFill = fill;
    panel->starText = UIKit::Label(scene, "StarText", track->gameObject().transform(), {0.0f, 0.0f}, {600.0f, 70.0f},
                                   "0/1", 42.0f);
    RectTransform* badge = UIKit::Element(scene, "Badge", c, {320.0f, 0.0f}, {180.0f, 180.0f});
    auto* badgeImg = badge->gameObject().AddComponent<Image>();
    badgeImg->sprite = Shapes::Circle(128);
    badgeImg->color = UIKit::orange;
    UIKit::Label(scene, "Star", badge->transform(), {0.0f, 0.0f}, {180.0f, 180.0f}, "\u2605", 130.0f, UIKit::gold);
    auto* cardBtn = card->gameObject().AddComponent<Button>();
    cardBtn->onClick.AddListener([self] {
        if (auto* h = self.Get()) h->OnStarEventBtnClick();
    });
    panel->starCard = &card->gameObject();

    // The level button: a big green pill with the level's name.
    Button* play = UIKit::TextButton(scene, "PlayBtn", p, {0.0f, -420.0f}, {640.0f, 220.0f}, "LEVEL 1", UIKit::green,
                                     [self] {
                                         if (auto* h = self.Get()) h->OnGameStartBtnClick();
                                     });
    Transform& b = play->gameObject().transform();
    // The face is child 0 and holds the label; the badges ride on it as children 1 and 2.
    Transform* face = b.GetChild(0);
    Image* hard = UIKit::Panel(scene, "Hard", *face, {250.0f, 110.0f}, {200.0f, 64.0f}, UIKit::orange, 32);
    UIKit::Label(scene, "Label", hard->gameObject().transform(), {0, 0}, {200.0f, 64.0f}, "HARD", 38.0f);
    Image* veryHard = UIKit::Panel(scene, "VeryHard", *face, {230.0f, 110.0f}, {260.0f, 64.0f}, UIKit::red, 32);
    UIKit::Label(scene, "Label", veryHard->gameObject().transform(), {0, 0}, {260.0f, 64.0f}, "SUPER HARD", 34.0f);
    hard->gameObject().SetActive(false);
    veryHard->gameObject().SetActive(false);
    panel->playBtnTrans = &b;
    panel->levelText = UIKit::ButtonLabel(*play);
    return panel;
}
