/*
 * Runs the shop popup: builds its object tree once, chooses which cards show on each opening, and
 * plays the entrance and exit. An opening starts in the compact view: layout picks the cards and
 * records them in showItemLst, and showAnimation then reveals that list one card after another, so
 * layout must run first. See more sets isShowAll and lays out again without the animation. Closing
 * fades the canvas group and reaches the base exit only when the fade is done.
 */
#include "game/ui/popups/ShopPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioPlayer.h"
#include "game/progress/DataBase.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIManager.h"
#include "game/ui/popups/UIAnimation.h"

namespace {

void click() {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIButtonClick();
}

// Height set aside at the end of the compact list; the button itself is 30 units lower than this,
// which leaves 15 above and below it.
constexpr float seeMoreHeight = 170.0f;

}  // namespace

void ShopPopUp::OnEnter() {
    if (!isInit) Init();
    if (_canvasGroup) {
        // A fade still running from OnExit would pull alpha the other way, so it is stopped before
        // the new one starts. The popup takes no input until the 0.2 s fade completes.
        Tween::KillTarget(_canvasGroup);
        _canvasGroup->interactable = false;
        CanvasGroup* g = _canvasGroup;
        UIAnimation::FadeTo(*_canvasGroup, 1.0f, 0.2f).OnComplete([g] { g->interactable = true; });
    }
    isShowAll = false;
    layout();
    UIBase::OnEnter();
    showAnimation();
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIPopUpShow();
}

// Fills the card area for the current view. The full view empties showItemLst and hides the
// button; the compact view rebuilds both from the origin of the visit.
void ShopPopUp::layout() {
    if (isShowAll) {
        showItemLst.clear();
        cards.ShowAll();
        if (seeMore) seeMore->SetActive(false);
        return;
    }
    UIManager* ui = UIManager::Instance();
    const bool fromRevive = ui && ui->ShopOrigin() == Data::DataBase::ReviveToShopOrigin;
    std::vector<GameObject*> boxes, coins;
    // An index outside the bundle list is skipped rather than shown as a gap: with two bundles
    // built, the revive list {0, 2} yields only bundle 0.
    for (int32_t i : fromRevive ? reviveIndexLst : otherIndexLst)
        if (i >= 0 && i < static_cast<int32_t>(cards.boxes.size())) boxes.push_back(cards.boxes[i]);
    for (size_t i = 0; i < 2 && i < cards.coins.size(); ++i) coins.push_back(cards.coins[i]);
    cards.Show(boxes, coins);
    showItemLst = boxes;
    showItemLst.insert(showItemLst.end(), coins.begin(), coins.end());
    if (seeMore && cards.content) {
        // The button closes the list, under the last coin card.
        seeMore->SetActive(true);
        // Read after cards.Show, because the button goes below whatever height the content has by
        // then. With a depth of 1000 the button's centre lies at -1085 and the content grows to
        // 1170 plus the gap.
        const float depth = cards.content->sizeDelta.y;
        seeMore->GetComponent<RectTransform>()->SetAnchoredPosition({0.0f, -depth - seeMoreHeight * 0.5f});
        cards.content->sizeDelta.y = depth + seeMoreHeight + ShopCards::gap;
    }
}

void ShopPopUp::showAnimation() {
    if (cards.content) {
        Transform& c = cards.content->transform();
        Tween::KillTarget(&c);
        cards.content->SetAnchoredPosition({0.0f, -300.0f});
        Tween::LocalMoveY(c, 0.0f, 0.2f).SetUnscaled();
    }
    if (scaleBg) {
        Tween::KillTarget(scaleBg);
        // Starting oversized keeps the screen's edges covered while the backdrop shrinks to its
        // normal size.
        scaleBg->SetLocalScale(glm::vec3(1.25f));
        Tween::Scale(*scaleBg, 1.0f, 0.2f).SetEase(Ease::OutQuad).SetUnscaled();
    }
    // Cards follow each other 0.05 s apart. Two bundles and two coin cards start at 0.1, 0.15, 0.2
    // and 0.25 s, and the see-more button takes the next slot at 0.3 s.
    float delay = 0.1f;
    for (GameObject* card : showItemLst) {
        if (CanvasGroup* g = card->GetComponent<CanvasGroup>()) UIAnimation::CardShow(*g, delay);
        delay += 0.05f;
    }
    if (seeMore && seeMore->activeSelf())
        if (CanvasGroup* g = seeMore->GetComponent<CanvasGroup>()) UIAnimation::CardShow(*g, delay);
}

void ShopPopUp::OnSeeMoreClick() {
    isShowAll = true;
    layout();
    click();
}

void ShopPopUp::OnBackBtnClick() {
    click();
    if (UIManager* ui = UIManager::Instance()) ui->PopUI();
}

// Without a canvas group there is nothing to fade, so the base exit runs at once. Otherwise it
// waits for the 0.1 s fade, and the weak reference covers a popup destroyed in the meantime.
void ShopPopUp::OnExit() {
    if (!_canvasGroup) {
        UIBase::OnExit();
        return;
    }
    Tween::KillTarget(_canvasGroup);
    _canvasGroup->interactable = false;
    WeakRef<ShopPopUp> self(this);
    UIAnimation::FadeTo(*_canvasGroup, 0.0f, 0.1f).OnComplete([self] {
        if (auto* p = self.Get()) p->UIBase::OnExit();
    });
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIPopUpHide();
}

ShopPopUp* ShopPopUp::Build(Scene& scene, Transform& canvas) {
    RectTransform* root = UIKit::ScreenRoot(scene, "ShopPopUp", canvas, 0.0f);
    auto* popup = root->gameObject().AddComponent<ShopPopUp>();
    // A full-screen backdrop that scales in; the list lies inside the safe area.
    GameObject* bg = scene.CreateObject("ScaleBg", &root->transform());
    RectTransform* bgRect = EnsureRect(*bg);
    bgRect->Stretch();
    bgRect->SetOffsetMin({-60.0f, -60.0f});
    bgRect->SetOffsetMax({60.0f, 60.0f});
    bg->AddComponent<Image>()->color = Colors::Hex(0x0B1A30, 0.97f);
    popup->scaleBg = &bg->transform();
    RectTransform* safe = UIKit::SafePanel(scene, root->transform());
    Transform& s = safe->transform();

    GameObject* header = scene.CreateObject("Header", &s);
    EnsureRect(*header)->Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 200.0f});
    header->AddComponent<Image>()->color = UIKit::panelEdge;
    UIKit::Label(scene, "Title", header->transform(), {0.0f, 0.0f}, {700.0f, 120.0f}, "SHOP", 84.0f);
    // The close button keeps its margin from the header's right end, which follows the safe area.
    Button* close = UIKit::CloseButton(scene, header->transform(), {0.0f, 0.0f},
                                       UIKit::Calls(popup, &ShopPopUp::OnBackBtnClick));
    close->gameObject().GetComponent<RectTransform>()->Set({1.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f},
                                                           {-100.0f, 0.0f}, {110.0f, 110.0f});
    // The -200 matches the header's height, so the cards begin where the header ends.
    popup->cards = ShopCards::Build(scene, s, {0.0f, 0.0f}, {0.0f, -200.0f});
    // showAnimation looks up a CanvasGroup on each card and passes over cards that have none, so
    // the entrance depends on these being added here.
    for (GameObject* card : popup->cards.boxes) card->AddComponent<CanvasGroup>();
    for (GameObject* card : popup->cards.coins) card->AddComponent<CanvasGroup>();

    Button* more = UIKit::TextButton(scene, "SeeMore", popup->cards.content->transform(), {0.0f, 0.0f},
                                     {520.0f, seeMoreHeight - 30.0f}, "SEE MORE", UIKit::orange,
                                     UIKit::Calls(popup, &ShopPopUp::OnSeeMoreClick));
    RectTransform* moreRect = more->gameObject().GetComponent<RectTransform>();
    // Anchored to the top centre of the content, which lets layout place the button by a plain
    // negative depth.
    moreRect->Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, seeMoreHeight - 30.0f});
    more->gameObject().AddComponent<CanvasGroup>();
    popup->seeMore = &more->gameObject();
    return popup;
}
