/*
 * Fills and lays out the goal panel that the pre-level and fail popups have in common. BuildBody
 * creates the parts once; the subclass then adds its buttons. Each OnEnter reads the current level
 * from GameManager, sets texts and markers, and has layoutRows close the gap of an unused pocket
 * row. The methods find some parts by child index, so the build order and OnEnter must agree.
 */
#include "game/ui/popups/GoalPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "game/level/LevelData.h"
#include "game/progress/LifeCalculater.h"
#include "game/ui/UIKit.h"
#include "game/ui/popups/UIAnimation.h"

namespace {

// Replaces each "{0}" in the format: "Pocket {0} balls" with 3 gives "Pocket 3 balls". The search
// resumes at the inserted digits, which cannot contain the key, so the loop ends.
std::string replaceCount(std::string format, int count) {
    const std::string key = "{0}";
    for (size_t at = format.find(key); at != std::string::npos; at = format.find(key, at))
        format.replace(at, key.size(), std::to_string(count));
    return format;
}

void setActive(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// Sums over all groups, so a group of one ball and a group of two count as 3.
int GoalPopUp::GoalBallCount(const ::LevelData& data) {
    int n = 0;
    for (const auto& group : data.goalGroupDatas) n += static_cast<int>(group.initDatas.size());
    return n;
}

bool GoalPopUp::NoLifeToSpend() {
    // The lives must be brought up to date before the two questions below, or the answer could
    // rest on an old count.
    LifeCalculater::InitLife();
    return !LifeCalculater::HasReward() && !LifeCalculater::CanReduceLife();
}

std::string GoalPopUp::GoalText(const ::LevelData& data) const {
    const size_t type = static_cast<size_t>(data.goalType);
    // Guards the array access: a goal type without a format yields an empty sentence. A negative
    // value becomes a huge size_t and is caught as well.
    if (type >= goalStrs.size()) return {};
    return replaceCount(goalStrs[type], GoalBallCount(data));
}

void GoalPopUp::OnEnter() {
    GameManager* game = GameManager::Instance();
    // Read again on each entry, since the same popup object serves one level after another.
    levelData = game ? game->LevelData() : nullptr;
    setActive(heartGo, NoLifeToSpend());
    if (levelText) levelText->SetText("LEVEL" + std::to_string(levelData ? levelData->id : 0));
    if (_canvasGroup) UIAnimation::PopUpScaleShow(*_canvasGroup, bgTrans);
    UIBase::OnEnter();
    // Without a level the popup still opens, titled LEVEL0, and its level-dependent parts stay as
    // they were. UIBase::OnEnter has to run before this return.
    if (!levelData) return;
    if (pocketTypeTrans) pocketTypeTrans->gameObject().SetActive(levelData->NeedGoalPocket());
    layoutRows(levelData->NeedGoalPocket());
    if (billardTypeTrans && billardTypeTrans->childCount() >= 2) {
        Transform* badge = billardTypeTrans->GetChild(0);
        if (badge->childCount() > 0) {
            Transform* ball = badge->GetChild(0);
            // A Target level shows the ball with the number of the first ball in the first goal
            // group; other goal types show the pocket picture instead. If the first group is
            // missing or empty, the number keeps its previous text.
            const bool target = levelData->goalType == GoalType::Target;
            ball->gameObject().SetActive(target);
            if (badge->childCount() > 1) badge->GetChild(1)->gameObject().SetActive(!target);
            if (target && !levelData->goalGroupDatas.empty() &&
                !levelData->goalGroupDatas[0].initDatas.empty()) {
                if (Text* n = ball->gameObject().GetComponentInChildren<Text>())
                    n->SetText(std::to_string(levelData->goalGroupDatas[0].initDatas[0].number));
            }
        }
        if (Text* goal = billardTypeTrans->GetChild(1)->gameObject().GetComponent<Text>())
            goal->SetText(GoalText(*levelData));
    }
    setActive(hGo, levelData->levelType == LevelType::Hard);
    setActive(vhGo, levelData->levelType == LevelType::VeryHard);
}

// Lives may have changed while another popup was on top. Only the marker needs refreshing, as
// retry and play ask NoLifeToSpend themselves when pressed.
void GoalPopUp::OnResume() {
    setActive(heartGo, NoLifeToSpend());
    UIBase::OnResume();
}

void GoalPopUp::layoutRows(bool pocketShown) {
    RectTransform* bg = bgTrans ? bgTrans->gameObject().GetComponent<RectTransform>() : nullptr;
    RectTransform* row =
        pocketTypeTrans ? pocketTypeTrans->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!bg || !row) return;
    // Runs on the first layout rather than in BuildBody, because only then do the subclass's
    // buttons exist. Later layouts start from these places, so reopening never adds one shift to
    // another. The list holds raw pointers: direct children of the panel must not be destroyed
    // afterwards, and ones added later are not moved.
    if (builtPlaces.empty()) {
        builtBgPlace = bg->anchoredPosition();
        builtBgSize = bg->sizeDelta;
        for (int32_t i = 0; i < bgTrans->childCount(); ++i)
            if (auto* child = bgTrans->GetChild(i)->gameObject().GetComponent<RectTransform>())
                builtPlaces.emplace_back(child, child->anchoredPosition());
    }
    // The top edge stays; the panel's bottom and everything under the row move up by its room.
    const float room = pocketShown ? 0.0f : pocketRowRoom;
    // Without the row the height goes from 1060 to 970 and the centre from 40 to 85, so the top
    // edge stays at 40 + 530 = 85 + 485 = 570.
    bg->sizeDelta = {builtBgSize.x, builtBgSize.y - room};
    bg->SetAnchoredPosition({builtBgPlace.x, builtBgPlace.y + room * 0.5f});
    float rowY = row->anchoredPosition().y;
    // The row's current position may already be shifted by an earlier layout, so its built place
    // is used as the dividing line.
    for (const auto& [child, place] : builtPlaces)
        if (child == row) rowY = place.y;
    for (auto& [child, place] : builtPlaces) {
        // Children are placed relative to the panel's centre, which has moved up by 45. Those at
        // or above the row go down 45 and so stand still on screen; those below go up 45 more, 90
        // in total. The no-life marker, for example, goes from -190 to -145 in the panel.
        const float shift = place.y < rowY ? room * 0.5f : -room * 0.5f;
        child->SetAnchoredPosition({place.x, place.y + shift});
    }
}

void GoalPopUp::OnExit() {
    // With no group to animate, or with the popup already hidden, the exit is completed at once
    // instead of waiting for a tween.
    if (!_canvasGroup || !gameObject().activeSelf()) {
        UIBase::OnExit();
        return;
    }
    // The hide ends later and the popup may be destroyed by then. Naming UIBase::OnExit avoids the
    // virtual call, which would come back here and begin a new scale-out.
    WeakRef<GoalPopUp> self(this);
    UIAnimation::PopUpScaleHide(*_canvasGroup, bgTrans, [self] {
        if (auto* p = self.Get()) p->UIBase::OnExit();
    });
}

template <class T>
T* GoalPopUp::BuildBody(Scene& scene, Transform& canvas, const char* name, const char* title) {
    RectTransform* root = UIKit::ScreenRoot(scene, name, canvas, 0.7f);
    T* popup = root->gameObject().AddComponent<T>();
    // The card and its close button keep inside the safe area; the dim covers the whole screen.
    Image* bg =
        UIKit::Panel(scene, "Bg", UIKit::FitPanel(scene, root->transform(), 1220.0f, 980.0f)->transform(),
                     {0.0f, 40.0f}, {900.0f, 1060.0f}, UIKit::panelColor, 56);
    Transform& b = bg->gameObject().transform();
    popup->bgTrans = &b;
    UIKit::Panel(scene, "Header", b, {0.0f, 440.0f}, {900.0f, 180.0f}, UIKit::panelEdge, 56)->raycastTarget =
        false;
    popup->levelText = UIKit::Label(scene, "LevelText", b, {0.0f, 445.0f}, {800.0f, 120.0f}, "LEVEL1", 84.0f);
    UIKit::Label(scene, "Title", b, {0.0f, 300.0f}, {800.0f, 80.0f}, title, 54.0f, UIKit::gold);

    // Creation order matters from here on: OnEnter expects the badge as child 0 and the goal text
    // as child 1, and inside the badge the ball before the pocket.
    RectTransform* goal = UIKit::Element(scene, "BillardType", b, {0.0f, 100.0f}, {800.0f, 300.0f});
    popup->billardTypeTrans = &goal->transform();
    Image* badge =
        UIKit::Panel(scene, "Badge", goal->transform(), {0.0f, 40.0f}, {200.0f, 200.0f}, UIKit::blue, 100);
    badge->raycastTarget = false;
    RectTransform* ball =
        UIKit::Element(scene, "Ball", badge->gameObject().transform(), {0.0f, 0.0f}, {130.0f, 130.0f});
    auto* ballImg = ball->gameObject().AddComponent<Image>();
    ballImg->sprite = Shapes::Circle(128);
    ballImg->color = UIKit::gold;
    UIKit::Label(scene, "Number", ball->transform(), {0.0f, 0.0f}, {130.0f, 130.0f}, "1", 60.0f,
                 Colors::black);
    // Without a goal ball to show: a pocket with a ball dropping in.
    RectTransform* hollow =
        UIKit::Element(scene, "Pocket", badge->gameObject().transform(), {0.0f, -20.0f}, {120.0f, 120.0f});
    auto* hole = hollow->gameObject().AddComponent<Image>();
    hole->sprite = Shapes::Circle(128);
    hole->color = Colors::Hex(0x0B1224);
    hole->raycastTarget = false;
    RectTransform* drop = UIKit::Element(scene, "Drop", hollow->transform(), {0.0f, 50.0f}, {80.0f, 80.0f});
    auto* dropImg = drop->gameObject().AddComponent<Image>();
    dropImg->sprite = Shapes::Circle(128);
    dropImg->raycastTarget = false;
    UIKit::Label(scene, "GoalText", goal->transform(), {0.0f, -120.0f}, {800.0f, 80.0f}, "", 50.0f);

    Text* pocket = UIKit::Label(scene, "PocketType", b, {0.0f, -100.0f}, {800.0f, 60.0f},
                                "Into the marked pocket!", 40.0f, UIKit::orange);
    popup->pocketTypeTrans = &pocket->gameObject().transform();
    // The two difficulty markers overlap, which works because a level has one type and OnEnter
    // shows at most one of them for it.
    Image* hard = UIKit::Panel(scene, "Hard", b, {300.0f, 300.0f}, {220.0f, 70.0f}, UIKit::orange, 35);
    UIKit::Label(scene, "Label", hard->gameObject().transform(), {0, 0}, {220.0f, 70.0f}, "HARD", 40.0f);
    popup->hGo = &hard->gameObject();
    Image* veryHard = UIKit::Panel(scene, "VeryHard", b, {280.0f, 300.0f}, {280.0f, 70.0f}, UIKit::red, 35);
    UIKit::Label(scene, "Label", veryHard->gameObject().transform(), {0, 0}, {280.0f, 70.0f}, "SUPER HARD",
                 36.0f);
    popup->vhGo = &veryHard->gameObject();
    Text* heart =
        UIKit::Label(scene, "Heart", b, {0.0f, -190.0f}, {800.0f, 60.0f}, "No lives left", 42.0f, UIKit::red);
    popup->heartGo = &heart->gameObject();
    return popup;
}

#include "game/ui/popups/GameBeforePopUp.h"
#include "game/ui/popups/GameFailPopUp.h"
// The template body lives in this source file, so each popup that uses it needs an instantiation
// here, with its full class definition included above. A new subclass without such a line would
// fail to link.
template GameBeforePopUp* GoalPopUp::BuildBody<GameBeforePopUp>(Scene&, Transform&, const char*, const char*);
template GameFailPopUp* GoalPopUp::BuildBody<GameFailPopUp>(Scene&, Transform&, const char*, const char*);
