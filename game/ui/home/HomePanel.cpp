/*
 * Builds the home screen from shapes and labels and keeps its level button, tour card and star
 * card up to date. Build creates the widgets and stores pointers to them on the panel; the other
 * methods write through those pointers, and most of them test for null first. Showing and hiding
 * run through one fade routine, which owns the canvas group's alpha and hands input back only once
 * the panel is fully visible. A level change refreshes the label, tour progress and difficulty
 * badges at once, then runs a separate scale routine on the button. Star event calls are passed on
 * to the star card.
 */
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
#include "game/audio/AudioPlayer.h"
#include "game/level/LevelData.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/DataBase.h"
#include "game/progress/EventRewardData.h"
#include "game/progress/RewardTimeManager.h"
#include "game/progress/TimeConvert.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIManager.h"
#include "game/ui/home/HomeStarCard.h"

void HomePanel::Init() { gameObject().SetActive(false); }

void HomePanel::RestartStarEvent() {
    if (star) star->RestartStarEvent();
}

// Stops the running fade first, because both directions write the same alpha and a leftover hide
// would end by deactivating the panel. Input stays off until the fade finishes.
void HomePanel::Show() {
    StopRoutine(fadeHandle);
    if (_canvasGroup) _canvasGroup->interactable = false;
    gameObject().SetActive(true);
    fadeHandle = StartRoutine(fade(true));
}

// Returns while the panel is still active; the routine deactivates it after the fade out, and
// input is cut at once so no tap lands in between.
void HomePanel::Hide() {
    StopRoutine(fadeHandle);
    if (_canvasGroup) _canvasGroup->interactable = false;
    fadeHandle = StartRoutine(fade(false));
}

// Starts from the current alpha, not from 0 or 1, so a fade that interrupts another goes on
// without a jump. Showing waits 0.15 s and then takes 0.3 s; hiding takes 0.1 s with no wait.
Routine HomePanel::fade(bool show) {
    if (show) co_await Seconds(0.15f);
    const float duration = show ? 0.3f : 0.1f;
    const float from = _canvasGroup ? _canvasGroup->alpha : 1.0f;
    const float to = show ? 1.0f : 0.0f;
    for (float t = 0.0f; t < duration; t += Time::deltaTime()) {
        if (_canvasGroup) _canvasGroup->alpha = from + (to - from) * (t / duration);
        co_await NextFrame();
    }
    // The loop ends once t reaches the duration, so its last step falls short of the target; the
    // exact value is written here.
    if (_canvasGroup) {
        _canvasGroup->alpha = to;
        _canvasGroup->interactable = show;
    }
    if (!show) gameObject().SetActive(false);
}

void HomePanel::SetLevelText(const std::string& text) {
    if (levelText) levelText->SetText(text);
    if (packText) packText->gameObject().SetActive(ApplicationModel::PackComplete != 0);
}

void HomePanel::ChangeLevelAnim(const ::LevelData& levelData) {
    SetLevelText("LEVEL " + std::to_string(levelData.id));
    SetTour(levelData.id);
    if (playBtnTrans && playBtnTrans->childCount() > 0) {
        // Child 0 is the button's face, whose children are the label, the Hard badge and the Very
        // Hard badge, in the order Build creates them. Reordering them there breaks these indexes.
        Transform* badges = playBtnTrans->GetChild(0);
        if (badges->childCount() > 2) {
            badges->GetChild(1)->gameObject().SetActive(levelData.levelType == LevelType::Hard);
            badges->GetChild(2)->gameObject().SetActive(levelData.levelType == LevelType::VeryHard);
        }
    }
    // Two pops at once would fight over the button's scale.
    StopRoutine(popHandle);
    popHandle = StartRoutine(pop());
}

// Shrinks the button to 0.6 in 0.15 s, holds it for 0.15 s, then springs back to 1 in 0.3 s. It
// begins at the current scale, so a pop cut short by another level change carries on from where it
// stood.
Routine HomePanel::pop() {
    if (!playBtnTrans) co_return;
    const float start = playBtnTrans->localScale().x;
    for (float t = 0.0f; t < 0.15f; t += Time::deltaTime()) {
        playBtnTrans->SetLocalScale(glm::vec3(start + (0.6f - start) * (t / 0.15f)));
        co_await NextFrame();
    }
    co_await Seconds(0.15f);
    for (float t = 0.0f; t < 0.3f; t += Time::deltaTime()) {
        // k runs from -1 to 0, which takes e from 0 to 1 with an overshoot: near k = -0.42, e is
        // about 1.1, so the scale peaks at about 1.04 before settling at 1.
        const float k = t / 0.3f - 1.0f;
        const float e = 1.0f + 2.70158f * k * k * k + 1.70158f * k * k;
        playBtnTrans->SetLocalScale(glm::vec3(0.6f + 0.4f * e));
        co_await NextFrame();
    }
    playBtnTrans->SetLocalScale(glm::vec3(1.0f));
}

// Progress counts the levels before levelId within the tour. With a tour from 11 to 20 and level
// 14, span is 10 and passed is 3, giving a fill of 0.3 and the text "3/10".
void HomePanel::SetTour(int32_t levelId) {
    const TourData& tour = Data::DataBase::LoadTourDataByLevelId(levelId);
    if (tourTitleText) tourTitleText->SetText("TOUR " + std::to_string(tour.TourId));
    if (tourNameText) tourNameText->SetText(tour.Name);
    // Past the last tour there is no span of levels to count.
    const int32_t span = tour.FinishLevelId - tour.StartLevelId + 1;
    const bool counted = tour.TourId > 0 && span > 0;
    // The fill's parent is the track, which also holds the progress text, so the whole bar goes at
    // once. The title and name are still written.
    if (tourFill) tourFill->gameObject().transform().parent()->gameObject().SetActive(counted);
    if (!counted) return;
    // The return above guarantees a span of at least 1, which keeps the clamp bounds in order and
    // the division below valid.
    const int32_t passed = std::clamp(levelId - tour.StartLevelId, 0, span);
    if (tourFill) tourFill->fillAmount = static_cast<float>(passed) / static_cast<float>(span);
    if (tourProgressText) tourProgressText->SetText(std::to_string(passed) + "/" + std::to_string(span));
}

void HomePanel::InitStar(int32_t starCnt, int32_t level) {
    if (star) star->InitStar(starCnt, level);
}

void HomePanel::OnGameStartBtnClick() {
    if (UIManager* ui = UIManager::Instance()) ui->ShowPopUp(UIType::GameBeforePopUp);
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIButtonClick();
}

// The popup opens only if it is registered; the click sound plays either way.
void HomePanel::OnStarEventBtnClick() {
    UIManager* ui = UIManager::Instance();
    if (ui && ui->IsRegistered(UIType::StarEventDesc)) ui->ShowPopUp(UIType::StarEventDesc);
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIButtonClick();
}

HomePanel* HomePanel::Build(Scene& scene, Transform& parent) {
    GameObject* go = scene.CreateObject("HomePanel", &parent);
    EnsureRect(*go)->Stretch();
    auto* panel = go->AddComponent<HomePanel>();
    panel->_canvasGroup = go->AddComponent<CanvasGroup>();
    Transform& p = go->transform();

    // A glowing disc under the title holds the tour card or the star event card.
    Image* glow =
        UIKit::Panel(scene, "Glow", p, {0.0f, 40.0f}, {920.0f, 920.0f}, Colors::Hex(0x17804F, 0.8f), 460);
    glow->raycastTarget = false;
    UIKit::Label(scene, "Title", p, {0.0f, 620.0f}, {1060.0f, 160.0f}, "POCKET PUZZLE", 112.0f,
                 Colors::white);

    // The star event card fills the disc from the level the event unlocks.
    HomeStarCard* star = HomeStarCard::Build(scene, p, {0.0f, 40.0f});
    panel->star = star;
    // These point at the star card's own widgets, so writing through them changes that card.
    panel->starFill = star->starSlider;
    panel->starText = star->starText;
    panel->starTimeText = star->timeText;
    auto* cardBtn = star->gameObject().AddComponent<Button>();
    cardBtn->targetGraphic = star->gameObject().GetComponent<Image>();
    if (cardBtn->targetGraphic) UIKit::FingerSized(*cardBtn->targetGraphic);
    cardBtn->onClick.AddListener(UIKit::Calls(panel, &HomePanel::OnStarEventBtnClick));
    panel->starCard = &star->gameObject();

    // The tour card: a pool table with a racked triangle and the cue ball, drawn from shapes.
    GameObject* tour = scene.CreateObject("TourCard", &p);
    EnsureRect(*tour)->Stretch();
    Transform& t = tour->transform();
    panel->tourTitleText = UIKit::Label(scene, "TourTitle", t, {0.0f, 380.0f}, {800.0f, 60.0f}, "TOUR 1",
                                        42.0f, Colors::Hex(0xFFFFFF, 0.7f));
    panel->tourNameText =
        UIKit::Label(scene, "TourName", t, {0.0f, 315.0f}, {900.0f, 80.0f}, "", 64.0f, UIKit::gold);
    Image* rail = UIKit::Panel(scene, "Table", t, {0.0f, 40.0f}, {760.0f, 420.0f}, Colors::Hex(0x6B3A1E), 60);
    rail->raycastTarget = false;
    Transform& table = rail->gameObject().transform();
    UIKit::Panel(scene, "Cloth", table, {0.0f, 0.0f}, {660.0f, 320.0f}, Colors::Hex(0x1E8C52), 20)
        ->raycastTarget = false;
    // Positions are relative to the centre of the table, since each disc is its child. Taps are
    // ignored because the discs are decoration.
    auto disc = [&](const char* name, glm::vec2 at, float size, Color color) {
        RectTransform* d = UIKit::Element(scene, name, table, at, {size, size});
        auto* img = d->gameObject().AddComponent<Image>();
        img->sprite = Shapes::Circle(128);
        img->color = color;
        img->raycastTarget = false;
    };
    // i % 3 picks the left, middle or right column and i < 3 the upper row, which puts the pockets
    // on the corners and long-side middles of the 660 by 320 cloth.
    for (int32_t i = 0; i < 6; ++i)
        disc("Pocket", {-330.0f + 330.0f * static_cast<float>(i % 3), i < 3 ? 160.0f : -160.0f}, 70.0f,
             Colors::Hex(0x0B1224));
    // One colour for each ball of the three rows, 1 + 2 + 3 = 6; k indexes this across rows, so
    // another row needs more colours.
    static constexpr uint32_t ballColors[] = {0xFACC15, 0x2563EB, 0xDC2626, 0x7C3AED, 0xF97316, 0x16A34A};
    int32_t k = 0;
    // Each row sits 52 further right and is centred on y = 0: row 2 has x = 194 and y = -60, 0 and
    // 60. The single ball of row 0 faces the cue ball.
    for (int32_t row = 0; row < 3; ++row)
        for (int32_t i = 0; i <= row; ++i, ++k)
            disc("Ball",
                 {90.0f + 52.0f * static_cast<float>(row),
                  (static_cast<float>(i) - static_cast<float>(row) * 0.5f) * 60.0f},
                 58.0f, Colors::Hex(ballColors[k]));
    disc("CueBall", {-190.0f, 0.0f}, 58.0f, Colors::white);
    Image* tourTrack =
        UIKit::Panel(scene, "Track", t, {0.0f, -230.0f}, {600.0f, 50.0f}, Colors::Hex(0x0B1224), 25);
    tourTrack->raycastTarget = false;
    // Must stay a direct child of the track, because SetTour hides the bar through the fill's
    // parent.
    Image* tourFill = UIKit::Panel(scene, "Fill", tourTrack->gameObject().transform(), {0.0f, 0.0f},
                                   {600.0f, 50.0f}, UIKit::gold, 25);
    tourFill->type = Image::Type::Filled;
    tourFill->fillMethod = Image::FillMethod::Horizontal;
    tourFill->raycastTarget = false;
    panel->tourFill = tourFill;
    panel->tourProgressText = UIKit::Label(scene, "Progress", tourTrack->gameObject().transform(),
                                           {0.0f, 0.0f}, {600.0f, 50.0f}, "0/1", 36.0f);
    panel->tourCard = tour;

    // The level button: a big green pill with the level's name.
    Button* play = UIKit::TextButton(scene, "PlayBtn", p, {0.0f, -440.0f}, {640.0f, 220.0f}, "LEVEL 1",
                                     UIKit::green, UIKit::Calls(panel, &HomePanel::OnGameStartBtnClick));
    Transform& b = play->gameObject().transform();
    // The face is child 0 and holds the label; the badges ride on it as children 1 and 2.
    Transform* face = b.GetChild(0);
    Image* hard = UIKit::Panel(scene, "Hard", *face, {250.0f, 110.0f}, {200.0f, 64.0f}, UIKit::orange, 32);
    UIKit::Label(scene, "Label", hard->gameObject().transform(), {0, 0}, {200.0f, 64.0f}, "HARD", 38.0f);
    Image* veryHard =
        UIKit::Panel(scene, "VeryHard", *face, {230.0f, 110.0f}, {260.0f, 64.0f}, UIKit::red, 32);
    UIKit::Label(scene, "Label", veryHard->gameObject().transform(), {0, 0}, {260.0f, 64.0f}, "SUPER HARD",
                 34.0f);
    // The badges ride out over the button's edge; only the button takes the tap.
    hard->raycastTarget = veryHard->raycastTarget = false;
    // Both badges stay hidden until ChangeLevelAnim picks one by level type.
    hard->gameObject().SetActive(false);
    veryHard->gameObject().SetActive(false);
    // This is the button's root, so the pop scales the face, label and badges together.
    panel->playBtnTrans = &b;
    panel->levelText = UIKit::ButtonLabel(*play);
    panel->packText = UIKit::Label(scene, "PackComplete", p, {0.0f, -296.0f}, {1000.0f, 60.0f},
                                   packCompleteText, 34.0f, UIKit::gold);
    panel->packText->gameObject().SetActive(ApplicationModel::PackComplete != 0);
    return panel;
}
