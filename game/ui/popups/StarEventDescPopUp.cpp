/*
 * Shows the star event's reward ladder and keeps it in step with the level held in
 * ApplicationModel. Init copies the reward table, sizes the scroll content and creates one row per
 * entry; status then scrolls to the current level and recolours the rows, and runs again on every
 * opening. A tap on a row's reward comes back through a callback to OnPaoPaoShow, which places one
 * shared bubble beside it, and scrolling hides that bubble. Leaving waits for the hide animation
 * before the base exit.
 */
#include "game/ui/popups/StarEventDescPopUp.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioPlayer.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/DataBase.h"
#include "game/ui/RewardPaoPao.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIManager.h"
#include "game/ui/home/HomeStarCard.h"
#include "game/ui/popups/StarEventItem.h"
#include "game/ui/popups/UIAnimation.h"

namespace {

// The spacing of rows; line length, content height and scroll position are all multiples of it, so
// they must use the same value.
constexpr float row = StarEventItem::rowHeight;

}  // namespace

void StarEventDescPopUp::Init() {
    starRewardDatas = Data::DataBase::starRewardLst();
    const int32_t count = static_cast<int32_t>(starRewardDatas.size());
    // The line joins the centres of the first and last rows, hence one row less than the count.
    // Five levels give a line of 900 and a content of 1150, with 125 left below the first centre
    // and above the last.
    if (line) line->sizeDelta = {12.0f, count * row - row};
    if (content) content->sizeDelta = {0.0f, count * row - row + 250.0f};
    // Rows are created only while the list is empty, so a repeated Init does not add a second set.
    if (content && starEventItems.empty()) {
        WeakRef<StarEventDescPopUp> self(this);
        for (int32_t i = 0; i < count; ++i) {
            StarEventItem* item = StarEventItem::Build(gameObject().scene(), content->transform());
            auto* r = item->GetComponent<RectTransform>();
            // Level 1 at the bottom, each next level one row higher.
            r->anchorMin = r->anchorMax = {0.5f, 0.0f};
            r->SetAnchoredPosition({0.0f, 125.0f + row * i});
            item->Init(starRewardDatas[static_cast<size_t>(i)], count);
            // The row keeps this callback, so it holds the popup weakly and does nothing once the
            // popup is gone.
            item->SetPaoPaoClick([self](StarEventItem& it, const EventRewardData& data) {
                if (auto* p = self.Get()) p->OnPaoPaoShow(it, data);
            });
            starEventItems.push_back(item);
        }
    }
    // Resetting to 0 makes status see a change for any other event level and pass it to the new
    // rows.
    currentLevel = 0;
    status();
    if (starCard) starCard->InitStar(ApplicationModel::CurrentStar, ApplicationModel::StarEventLevel);
    UIBase::Init();
}

float StarEventDescPopUp::ContentY() const {
    const int32_t count = static_cast<int32_t>(starRewardDatas.size());
    // Level 5 of 10 gives 2, so the content moves down 450 and that row's centre, at 1025 in the
    // content, lies 575 above the view's bottom. Levels 1 to 3 leave the content at 0. The inner
    // max keeps the clamp's upper bound valid for tables shorter than two.
    const int32_t b = std::clamp(currentLevel - 3, 0, std::max(0, count - 2));
    return -row * static_cast<float>(b);
}

void StarEventDescPopUp::place() {
    if (content) content->SetAnchoredPosition({0.0f, ContentY()});
}

void StarEventDescPopUp::status() {
    const int32_t count = static_cast<int32_t>(starRewardDatas.size());
    if (ApplicationModel::StarEventLevel == currentLevel) {
        // Even with no change of level the list is put back, since the player may have scrolled it
        // during the last visit.
        place();
        return;
    }
    // A level beyond the table counts as the last one: 12 with ten entries becomes 10, which
    // leaves the "Max" row marked as current.
    currentLevel = std::min(ApplicationModel::StarEventLevel, count);
    place();
    for (StarEventItem* item : starEventItems) item->UpDateStatus(currentLevel);
}

void StarEventDescPopUp::OnEnter() {
    if (!isInit) Init();
    status();
    if (starCard) starCard->InitStar(ApplicationModel::CurrentStar, ApplicationModel::StarEventLevel);
    // A bubble left open on the last visit would point at a row that may have moved, so it is
    // closed along with its flag.
    if (paoPaoRewardTrans) paoPaoRewardTrans->Hide();
    isPaoPaoShow = false;
    if (_canvasGroup) UIAnimation::PopUpScaleShow(*_canvasGroup, bgTrans);
    UIBase::OnEnter();
}

void StarEventDescPopUp::OnExit() {
    if (!_canvasGroup) {
        UIBase::OnExit();
        return;
    }
    WeakRef<StarEventDescPopUp> self(this);
    UIAnimation::PopUpScaleHide(*_canvasGroup, bgTrans, [self] {
        if (auto* p = self.Get()) p->UIBase::OnExit();
    });
}

void StarEventDescPopUp::OnBackBtnClick() {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIButtonClick();
    if (UIManager* ui = UIManager::Instance()) ui->PopUI();
}

// The bubble belongs to the card, not to the scrolled content, so it would stay behind while its
// row moves away. The flag keeps later scroll events from hiding it again.
void StarEventDescPopUp::OnScrollMove(glm::vec2) {
    if (!isPaoPaoShow) return;
    isPaoPaoShow = false;
    if (paoPaoRewardTrans) paoPaoRewardTrans->Hide();
}

void StarEventDescPopUp::OnPaoPaoShow(StarEventItem& item, const EventRewardData& data) {
    if (!paoPaoRewardTrans) return;
    isPaoPaoShow = true;
    RectTransform* at = item.rewardSkin ? item.rewardSkin->GetComponent<RectTransform>() : nullptr;
    const glm::vec2 p = at ? at->canvasPosition() : item.GetComponent<RectTransform>()->canvasPosition();
    // High in the view, the bubble hangs below the row.
    const Rect view = scroll ? scroll->GetComponent<RectTransform>()->canvasRect() : Rect{};
    // Measured from the middle of the view: with the middle at y 100, a reward at 260 is 160 above
    // it and counts as high, while one at 240 does not.
    const bool high = scroll && p.y - (view.y + view.height * 0.5f) > 150.0f;
    paoPaoRewardTrans->Init(data.Rewards, 60.0f, 0.5f, high);
    paoPaoRewardTrans->ShowAt(p + glm::vec2(50.0f, 0.0f));
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUITipShow();
}

StarEventDescPopUp* StarEventDescPopUp::Build(Scene& scene, Transform& canvas) {
    RectTransform* root = UIKit::ScreenRoot(scene, "StarEventDescPopUp", canvas, 0.7f);
    auto* popup = root->gameObject().AddComponent<StarEventDescPopUp>();
    Image* bg =
        UIKit::PopupCard(scene, root->transform(), {0.0f, 0.0f}, {940.0f, 1400.0f}, "STAR EVENT", 76.0f);
    Transform& b = bg->gameObject().transform();
    popup->bgTrans = &b;
    // The card as large as the room between the header and the list allows, so its labels read.
    popup->starCard = HomeStarCard::Build(scene, b, {0.0f, 300.0f});
    popup->starCard->transform().SetLocalScale(glm::vec3(0.78f));

    RectTransform* view = UIKit::Element(scene, "Scroll", b, {0.0f, -290.0f}, {880.0f, 720.0f});
    auto* hit = view->gameObject().AddComponent<Image>();
    hit->color = Colors::Hex(0x0B1224, 0.35f);
    view->gameObject().AddComponent<RectMask>();
    popup->scroll = view->gameObject().AddComponent<ScrollRect>();
    popup->scroll->horizontal = false;
    popup->scroll->movementType = ScrollRect::MovementType::Clamped;
    GameObject* content = scene.CreateObject("Content", &view->transform());
    popup->content = EnsureRect(*content);
    // Anchor and pivot are at the bottom, so the content grows upwards from level 1 and a negative
    // y from ContentY brings higher levels into view.
    popup->content->Set({0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    popup->scroll->content = popup->content;
    GameObject* lineGo = scene.CreateObject("Line", &content->transform());
    popup->line = EnsureRect(*lineGo);
    // Starts at the first row's centre, 125 up, and shares its x of -330 with the dots built in
    // StarEventItem; change these together. Init sets the height.
    popup->line->Set({0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {-330.0f, 125.0f}, {12.0f, 0.0f});
    auto* lineImg = lineGo->AddComponent<Image>();
    lineImg->color = Colors::Hex(0x475569);
    lineImg->raycastTarget = false;
    WeakRef<StarEventDescPopUp> self(popup);
    popup->scroll->onValueChanged.AddListener([self](glm::vec2 d) {
        if (auto* p = self.Get()) p->OnScrollMove(d);
    });
    popup->paoPaoRewardTrans = RewardPaoPao::Build(scene, b);
    UIKit::CloseButton(scene, b, {430.0f, 660.0f}, UIKit::Calls(popup, &StarEventDescPopUp::OnBackBtnClick));
    return popup;
}
