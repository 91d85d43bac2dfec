/*
 * Runs the cue tab around one piece of state, selectData, the skin being previewed. Build makes
 * the tree, Init adds a card per skin and leaves the panel inactive, and Show and Hide then play
 * the opening and closing. A tap on a card goes to OnCueSelect, which changes only the preview.
 * The use button comes in through the event channel to OnCueUseChange, which stores the skin first
 * and then previews it. The preview starts only when the strip of cards has slid in, and Hide has
 * to stop whatever would otherwise go on running.
 */
#include "game/ui/home/CuePanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioPlayer.h"
#include "game/cue/CueSkinDataSet.h"
#include "game/events/EventChannelAssets.h"
#include "game/events/EventManager.h"
#include "game/events/IntEventListener.h"
#include "game/progress/ApplicationModel.h"
#include "game/ui/UIFit.h"
#include "game/ui/UIKit.h"
#include "game/ui/home/CueCard.h"
#include "game/ui/popups/UIAnimation.h"

namespace {

// Half of the 1080 wide layout. Each backdrop half is this wide and is parked this far outwards
// before it slides in.
constexpr float halfWidth = 540.0f;
// Where the preview bobs, and how far.
constexpr float previewY = 470.0f;
constexpr float bob = 15.0f;

}  // namespace

void CuePanel::Init() {
    gameObject().SetActive(false);
    if (l_bg_trans) {
        // The left holder is centred at -270, so an offset of -540 puts the half's centre at -810.
        // With its width of 544 it then spans -1082 to -538, just left of the 1080 wide layout.
        // The right half mirrors this.
        l_bg_trans->SetAnchoredPosition({-halfWidth, 0.0f});
        l_bg_trans->transform().SetLocalEulerAngles({0.0f, 0.0f, -2.0f});
    }
    if (r_bg_trans) {
        r_bg_trans->SetAnchoredPosition({halfWidth, 0.0f});
        r_bg_trans->transform().SetLocalEulerAngles({0.0f, 0.0f, 2.0f});
    }
    cueSkinDatas = CueSkinDataSet::Instance().GetSortedLst();
    if (!cueGroupTrans) return;
    WeakRef<CuePanel> self(this);
    // Cards are placed by their centres. The first is at 25 + 155 = 180 and the next at 490; at a
    // card width of 280 this leaves gaps of 30 and a margin of 40 before the first card.
    float x = 25.0f + cardStep * 0.5f;
    for (const CueSkinData& data : cueSkinDatas) {
        CueCard* card = CueCard::Build(gameObject().scene(), cueGroupTrans->transform());
        auto* r = card->GetComponent<RectTransform>();
        // Anchored to the left edge, so x counts from the start of the strip and stays valid when
        // the strip's width is set after the loop.
        r->anchorMin = r->anchorMax = {0.0f, 0.5f};
        r->SetAnchoredPosition({x, 0.0f});
        x += cardStep;
        card->Init(data);
        const int32_t id = data.id;
        card->AddListener([self, id] {
            if (auto* p = self.Get()) p->OnCueSelect(id);
        });
        cueCards.push_back(card);
    }
    // The width follows the card count: 4 cards give 4 * 310 + 50 = 1290. The last card then ends
    // at 1250, which leaves the same margin of 40 as on the left.
    cueGroupTrans->sizeDelta = {static_cast<float>(cueCards.size()) * cardStep + 50.0f,
                                cueGroupTrans->sizeDelta.y};
}

void CuePanel::Show() {
    if (_canvasGroup) {
        // Hide's closing tween switches the object off when it completes, so a tab reopened
        // quickly must kill it or it would vanish again.
        Tween::KillTarget(_canvasGroup);
        _canvasGroup->interactable = true;
        _canvasGroup->alpha = 1.0f;
    }
    // Each opening starts from the skin in use; a skin that was only previewed before is
    // forgotten.
    CueSkinDataSet::Instance().TryGetData(ApplicationModel::CurrentCueSkinId, selectData);
    for (CueCard* card : cueCards) {
        // UpdateStatus comes first because it loads the new mark, which Select then clears on the
        // chosen card.
        card->UpdateStatus();
        card->Select(selectData.id);
        card->Use(selectData.id);
    }
    fillStats();
    gameObject().SetActive(true);
    // The strip opens with the card in use in view.
    if (strip && cueGroupTrans) {
        size_t at = 0;
        for (size_t i = 0; i < cueCards.size(); ++i)
            if (cueCards[i]->skinData.id == selectData.id) at = i;
        // Brings the card's centre to the middle of the 1080 wide view, within the strip's ends.
        // With 10 cards the strip is 3150 wide and room is 2070: card 5 gives x = 25 + 310 * 5.5 -
        // 540 = 1190, so showAt is -1190. Card 0 gives -360, which is clamped to 0. A strip no
        // wider than the view stays at 0.
        const float room = cueGroupTrans->sizeDelta.x - 1080.0f;
        const float x = 25.0f + cardStep * (static_cast<float>(at) + 0.5f) - 540.0f;
        showAt = room > 0.0f ? -std::clamp(x, 0.0f, room) : 0.0f;
    }
    // The halves slide together, the content fades in and the strip slides in from the right.
    for (RectTransform* half : {l_bg_trans, r_bg_trans}) {
        if (!half) continue;
        Transform& t = half->transform();
        Tween::KillTarget(&t);
        Tween::LocalMoveX(t, 0.0f, 0.2f).SetUnscaled();
        const float tilt = half == l_bg_trans ? -2.0f : 2.0f;
        // Hide turns the halves the opposite way, so the opening tilt is set afresh before it is
        // turned back to 0. The slide has no such reset and starts from wherever the half is.
        t.SetLocalEulerAngles({0.0f, 0.0f, tilt});
        Tween::LocalRotate(t, {0.0f, 0.0f, 0.0f}, 0.1f).SetDelay(0.15f).SetUnscaled();
    }
    if (innerGroup) {
        Tween::KillTarget(innerGroup);
        innerGroup->alpha = 0.0f;
        UIAnimation::FadeTo(*innerGroup, 1.0f, 0.2f).SetDelay(0.1f);
    }
    // The picture and the stats stay out of sight until the strip's slide completes and its
    // callback brings them in.
    if (cuePoint) cuePoint->gameObject().SetActive(false);
    if (paramTrans) paramTrans->SetLocalScale(glm::vec3(0.0f));
    if (cueGroupTrans) {
        Transform& s = cueGroupTrans->transform();
        Tween::KillTarget(&s);
        // Starts 864 to the right of its goal, which is 80 percent of the view's width.
        cueGroupTrans->SetAnchoredPosition({showAt + 0.8f * 1080.0f, cueGroupTrans->anchoredPosition().y});
        WeakRef<CuePanel> self(this);
        Tween::LocalMoveX(s, showAt, 0.2f)
            .SetDelay(0.1f)
            .SetEase(Ease::OutQuad)
            .SetUnscaled()
            .OnComplete([self] {
                auto* p = self.Get();
                if (!p) return;
                if (p->paramTrans) {
                    p->paramTrans->SetLocalScale(glm::vec3(0.6f));
                    Tween::Scale(*p->paramTrans, 1.0f, 0.2f).SetEase(Ease::OutBack).SetUnscaled();
                }
                if (p->cuePoint) p->cuePoint->gameObject().SetActive(true);
                p->startPreview();
            });
    }
}

void CuePanel::Hide() {
    if (_canvasGroup) {
        // Blocks input at once, while the panel is still visible and moving out.
        _canvasGroup->interactable = false;
        Tween::KillTarget(_canvasGroup);
        GameObject* go = &gameObject();
        // The group is already at alpha 1, so this fade changes nothing visible. It serves as a
        // 0.25 s timer that outlasts the 0.2 s slides below and then switches the object off.
        UIAnimation::FadeTo(*_canvasGroup, 1.0f, 0.25f).OnComplete([go] { go->SetActive(false); });
    }
    for (RectTransform* half : {l_bg_trans, r_bg_trans}) {
        if (!half) continue;
        Transform& t = half->transform();
        Tween::KillTarget(&t);
        const bool left = half == l_bg_trans;
        Tween::LocalMoveX(t, left ? -(halfWidth + 100.0f) : halfWidth + 100.0f, 0.2f).SetUnscaled();
        Tween::LocalRotate(t, {0.0f, 0.0f, left ? 2.0f : -2.0f}, 0.2f).SetUnscaled();
    }
    if (innerGroup) {
        Tween::KillTarget(innerGroup);
        UIAnimation::FadeTo(*innerGroup, 0.0f, 0.15f);
    }
    if (cuePoint) cuePoint->gameObject().SetActive(false);
    // If the panel closes during the opening, the slide must not complete, because its callback
    // would show the picture and start the preview again.
    if (cueGroupTrans) Tween::KillTarget(&cueGroupTrans->transform());
    // The turn routine has no end of its own.
    StopRoutine(turnHandle);
}

void CuePanel::fillStats() {
    if (nameText) nameText->SetText(selectData.name);
    const int32_t stats[3] = {selectData.power, selectData.aim, selectData.spin};
    for (int i = 0; i < 3; ++i) {
        // Stats are percentages of the bar: 80 fills 0.8 of it.
        if (statFills[i]) statFills[i]->fillAmount = static_cast<float>(stats[i]) * 0.01f;
        if (statTexts[i]) statTexts[i]->SetText(std::to_string(stats[i]));
    }
}

void CuePanel::startPreview() {
    if (!cuePoint) return;
    std::shared_ptr<Sprite> sprite;
    CueSkinDataSet::Instance().TryGetSprite(selectData.id, sprite);
    if (auto* img = cuePoint->GetComponent<Image>()) img->sprite = sprite;
    // The movement is split over two objects: the bob moves the parent, while turn writes the
    // scale and angle of cuePoint. Neither overwrites the other.
    Transform* idle = cuePoint->transform().parent();
    if (!idle) return;
    // Rises into place, then bobs up and down for as long as the tab is open.
    Tween::KillTarget(idle);
    // Rises from 455 to 470 in one second, then swings between 470 and 440. The swing repeats
    // without end, so it is linked to the object, and the kill above ends it when another skin is
    // chosen.
    idle->SetLocalPosition({0.0f, previewY - bob, 0.0f});
    Tween::LocalMoveY(*idle, previewY, 1.0f).SetEase(Ease::OutSine).SetUnscaled().OnComplete([idle] {
        Tween::LocalMoveY(*idle, previewY - 2.0f * bob, 2.0f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo)
            .SetUnscaled()
            .SetLink(idle->gameObject());
    });
    // A second routine beside the old one would write the same transform with a different clock.
    StopRoutine(turnHandle);
    turnHandle = StartRoutine(turn());
}

Routine CuePanel::turn() {
    // The cue turns slowly about its length: its picture narrows and widens as it rolls.
    for (float t = 0.0f;; t += Time::unscaledDeltaTime()) {
        if (cuePoint) {
            // Runs between 0.5 and 1.0 and starts at full width, with a period of about 3.9 s. The
            // sway below reaches 4 degrees to each side and takes twice as long.
            const float roll = 0.75f + 0.25f * std::cos(t * 1.6f);
            cuePoint->transform().SetLocalScale({roll, 1.0f, 1.0f});
            cuePoint->transform().SetLocalEulerAngles({0.0f, 0.0f, 4.0f * std::sin(t * 0.8f)});
        }
        co_await NextFrame();
    }
}

void CuePanel::OnCueSelect(int32_t id) {
    if (id == selectData.id) return;
    CueSkinData data;
    // An id that is not in the catalogue leaves the current selection and preview untouched.
    if (!CueSkinDataSet::Instance().TryGetData(id, data)) return;
    selectData = data;
    // Availability is not checked, so a locked skin can be previewed too.
    for (CueCard* card : cueCards) card->Select(id);
    fillStats();
    startPreview();
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIButtonClick();
}

void CuePanel::OnCueUseChange(int32_t id) {
    // Repeating the skin already in use does nothing, not even a change of preview.
    if (id == ApplicationModel::CurrentCueSkinId) return;
    ApplicationModel::ChangeCueSkinId(id);
    for (CueCard* card : cueCards) card->Use(id);
    // Returns at once when the skin is already the one on show, which is the usual case after a
    // tap on its card.
    OnCueSelect(id);
}

CuePanel* CuePanel::Build(Scene& scene, Transform& parent) {
    GameObject* go = scene.CreateObject("CuePanel", &parent);
    // The object stays inactive while it is put together and is switched on at the end, when the
    // listener has its channel and the panel its references.
    go->SetActive(false);
    EnsureRect(*go)->Stretch();
    auto* panel = go->AddComponent<CuePanel>();
    panel->_canvasGroup = go->AddComponent<CanvasGroup>();
    WeakRef<CuePanel> self(panel);
    auto* use = go->AddComponent<IntEventListener>();
    use->_channel = &EventChannelAssets::Get<IntEventChannelSO>(EventManager::currentCueSkinChangeAsset);
    use->OnEventRaised.Add([self](int32_t id) {
        if (auto* p = self.Get()) p->OnCueUseChange(id);
    });
    Transform& p = go->transform();

    // The two halves of the backdrop.
    for (int side = 0; side < 2; ++side) {
        RectTransform* holder =
            UIKit::Element(scene, side == 0 ? "LeftHolder" : "RightHolder", p,
                           {side == 0 ? -halfWidth * 0.5f : halfWidth * 0.5f, 0.0f}, {halfWidth, 0.0f});
        holder->anchorMin = {0.5f, 0.0f};
        holder->anchorMax = {0.5f, 1.0f};
        holder->sizeDelta = {halfWidth, -40.0f};
        Image* half = UIKit::Panel(scene, side == 0 ? "LeftBg" : "RightBg", holder->transform(), {0.0f, 0.0f},
                                   {halfWidth, 0.0f}, Colors::Hex(0x0B1224, 0.55f), 24);
        RectTransform* r = half->gameObject().GetComponent<RectTransform>();
        r->anchorMin = {0.5f, 0.0f};
        r->anchorMax = {0.5f, 1.0f};
        // The extra 4 makes the halves overlap at the seam: at rest the left one reaches 2 past
        // the middle and the right one starts 2 before it.
        r->sizeDelta = {halfWidth + 4.0f, 0.0f};
        half->raycastTarget = false;
        (side == 0 ? panel->l_bg_trans : panel->r_bg_trans) = r;
    }

    GameObject* inner = scene.CreateObject("Inner", &p);
    EnsureRect(*inner)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {1080.0f, 1560.0f});
    inner->AddComponent<UIFit>()->designHeight = 1560.0f;
    panel->innerGroup = inner->AddComponent<CanvasGroup>();
    Transform& in = inner->transform();

    RectTransform* idle = UIKit::Element(scene, "Idle", in, {0.0f, previewY}, {0.0f, 0.0f});
    idle->transform().SetLocalEulerAngles({0.0f, 0.0f, -82.0f});
    // The cue's picture stands upright; its holder lays it almost flat.
    RectTransform* point =
        UIKit::Element(scene, "CuePoint", idle->transform(), {0.0f, 0.0f}, {70.0f, 900.0f});
    auto* pointImg = point->gameObject().AddComponent<Image>();
    pointImg->preserveAspect = true;
    pointImg->raycastTarget = false;
    panel->cuePoint = point;

    RectTransform* params = UIKit::Element(scene, "Params", in, {0.0f, 130.0f}, {900.0f, 420.0f});
    panel->paramTrans = &params->transform();
    panel->nameText = UIKit::Label(scene, "Name", params->transform(), {0.0f, 160.0f}, {880.0f, 90.0f}, "",
                                   66.0f, UIKit::gold);
    RectTransform* rows =
        UIKit::Element(scene, "Rows", params->transform(), {0.0f, -50.0f}, {900.0f, 300.0f});
    static constexpr const char* names[] = {"POWER", "AIM", "SPIN"};
    for (int i = 0; i < 3; ++i) {
        RectTransform* row =
            UIKit::Element(scene, names[i], rows->transform(), {0.0f, 95.0f - 95.0f * i}, {900.0f, 80.0f});
        UIKit::Label(scene, "Label", row->transform(), {-330.0f, 0.0f}, {220.0f, 70.0f}, names[i], 44.0f);
        Image* track = UIKit::Panel(scene, "Slider", row->transform(), {60.0f, 0.0f}, {520.0f, 44.0f},
                                    Colors::Hex(0x0B1224), 22);
        track->raycastTarget = false;
        Image* fill =
            UIKit::Panel(scene, "Fill", track->gameObject().transform(), {0.0f, 0.0f}, {520.0f, 44.0f},
                         i == 0   ? UIKit::red
                         : i == 1 ? UIKit::blue
                                  : UIKit::orange,
                         22);
        // A plain bar: a rounded picture squeezed by the fill would taper.
        fill->sprite = nullptr;
        // Leaves a bar of 496 by 28 inside the track of 520 by 44, a rim of 12 at the ends and 8
        // above and below.
        fill->gameObject().GetComponent<RectTransform>()->sizeDelta -= glm::vec2(24.0f, 16.0f);
        fill->type = Image::Type::Filled;
        fill->fillMethod = Image::FillMethod::Horizontal;
        fill->raycastTarget = false;
        panel->statFills[i] = fill;
        panel->statTexts[i] =
            UIKit::Label(scene, "Number", row->transform(), {390.0f, 0.0f}, {120.0f, 70.0f}, "0", 46.0f);
    }

    // The strip of cards scrolls sideways under the stats.
    RectTransform* view = UIKit::Element(scene, "Strip", in, {0.0f, -440.0f}, {1080.0f, 560.0f});
    auto* hit = view->gameObject().AddComponent<Image>();
    // The invisible picture gives the strip a surface to drag on between the cards as well.
    hit->color = Colors::clear;
    view->gameObject().AddComponent<RectMask>();
    panel->strip = view->gameObject().AddComponent<ScrollRect>();
    panel->strip->vertical = false;
    panel->strip->movementType = ScrollRect::MovementType::Clamped;
    GameObject* group = scene.CreateObject("CueGroup", &view->transform());
    RectTransform* g = EnsureRect(*group);
    // The width is still 0 here; Init sets it when the number of cards is known.
    g->Set({0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 500.0f});
    panel->strip->content = g;
    panel->cueGroupTrans = g;
    go->SetActive(true);
    return panel;
}
