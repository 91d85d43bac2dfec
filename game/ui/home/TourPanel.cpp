/*
 * Hosts the tour list, opens it at the player's tour and shows the reward bubble for a tapped box.
 * Build wires the scroll view, cell source, loader and controller; Init then supplies the tours
 * and registers the loader; Show relies on both. A box tap travels from the card through the
 * loader's callback to OnPaoPaoShow, which reads the reward from the card itself. Show and Hide
 * share one canvas group, and each kills the other's fade first.
 */
#include "game/ui/home/TourPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/audio/AudioPlayer.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/DataBase.h"
#include "game/ui/RewardPaoPao.h"
#include "game/ui/home/TourCard.h"
#include "game/ui/home/TourCardLoader.h"
#include "game/ui/loopview/UILoopViewCellSource.h"
#include "game/ui/loopview/UILoopViewController.h"
#include "game/ui/popups/UIAnimation.h"

void TourPanel::Init() {
    gameObject().SetActive(false);
    const TourDataSet& set = Data::DataBase::tourDataSet();
    tourDatas = set.DataLst();
    // The default card goes last, so the list is never empty and there is a card to land on once
    // every tour is finished.
    tourDatas.push_back(set.GetDefaultData());
    WeakRef<TourPanel> self(this);
    if (tourCardLoader) {
        tourCardLoader->Init(tourDatas, [self](TourCard& card) {
            if (auto* p = self.Get()) p->OnPaoPaoShow(card);
        });
        // Registered now, so that the first Show can place the list before any frame has run.
        if (UILoopViewCellSource* source = tourCardLoader->cellSource) {
            source->cellLoader = tourCardLoader;
            source->delegate = tourCardLoader;
        }
    }
}

// Finds the first real tour whose last level is not yet passed, which needs the tours in level
// order. With tours ending at 10, 20 and 30 and the default card at index 3, level 14 gives 1.
// Level 31 matches none, so the count of 4 is clamped to 3.
int32_t TourPanel::CurrentTourIndex() const {
    const int32_t count = static_cast<int32_t>(tourDatas.size());
    int32_t t = count;
    for (int32_t i = 0; i < count; ++i)
        if (tourDatas[static_cast<size_t>(i)].TourId > 0 &&
            tourDatas[static_cast<size_t>(i)].FinishLevelId >= ApplicationModel::CurrentLevel) {
            t = i;
            break;
        }
    return std::clamp(t, 0, std::max(0, count - 1));
}

void TourPanel::Show() {
    Log::Info("tour panel show 1");
    if (_canvasGroup) {
        // A fade-out still running would switch the panel off after it has been shown again.
        Tween::KillTarget(_canvasGroup);
        _canvasGroup->interactable = false;
        CanvasGroup* g = _canvasGroup;
        UIAnimation::FadeTo(*_canvasGroup, 1.0f, 0.15f).OnComplete([g] { g->interactable = true; });
    }
    gameObject().SetActive(true);
    position();
    // Comes after the list is placed, so the cells loaded for the new position are rebound to the
    // current level; the reload alone would bind them to the stored one.
    if (tourCardLoader) tourCardLoader->FreshLoaded();
    if (rewardPaoPao) rewardPaoPao->Hide();
    isPaoPaoShow = false;
    Log::Info("tour panel show 2");
}

void TourPanel::position() {
    if (!tourCardLoader || !viewController || tourDatas.empty()) return;
    UILoopViewCellSource* source = tourCardLoader->cellSource;
    // The counts differ on the first Show, when the source is registered but has not loaded, and
    // the depths below need its cells.
    if (source && source->CellCount() != static_cast<int32_t>(tourDatas.size())) source->ReloadData();
    const int32_t last = static_cast<int32_t>(tourDatas.size()) - 1;
    const int32_t t = CurrentTourIndex();
    const int32_t k = std::min(t + 1, last);
    // The content ends 50 before the end of the card after the current one, so that card is cut
    // off and the list stops there. If that card is the last, 50 is added instead, as a margin. At
    // index 1 of 4, k is 2 and the cut applies.
    const float depth =
        k == last ? tourCardLoader->GetDataDepth(k) + 50.0f : tourCardLoader->GetDataDepth(k) - 50.0f;
    viewController->ResizeContent(depth);
    Log::Info("data depth: {} cnt {}", depth, k);
    const float at = tourCardLoader->GetDataDepth(t);
    Log::Info("index {} GetDataDepth {}", t, at);
    viewController->ScrollToDepth(at - 350.0f, 0.0f);
    Log::Info("levelId {} tourIndex {}", ApplicationModel::CurrentLevel, t);
}

void TourPanel::Hide() {
    if (!_canvasGroup) return;
    Tween::KillTarget(_canvasGroup);
    _canvasGroup->interactable = false;
    GameObject* go = &gameObject();
    UIAnimation::FadeTo(*_canvasGroup, 0.0f, 0.25f).OnComplete([go] { go->SetActive(false); });
}

void TourPanel::OnPaoPaoShow(TourCard& card) {
    // Without a box there is no point to anchor the bubble to.
    if (!rewardPaoPao || !card.BoxTrans()) return;
    isPaoPaoShow = true;
    auto* boxRect = card.BoxTrans()->gameObject().GetComponent<RectTransform>();
    auto* view = scroll ? scroll->GetComponent<RectTransform>() : nullptr;
    const glm::vec2 at = boxRect->canvasPosition();
    // A box high in the view gets the bubble below it.
    bool reversed = false;
    if (view) {
        const Rect v = view->canvasRect();
        // The height is measured from the view's lower edge: in a view 1000 high starting at 0, a
        // box at 700 flips the bubble and one at 600 does not.
        reversed = at.y - v.y > 0.618f * v.height;
    }
    rewardPaoPao->Init(card.Data().Rewards, 35.0f, at.x > 300.0f ? 0.85f : 0.6f, reversed);
    rewardPaoPao->ShowAt(at);
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUITipShow();
}

TourPanel* TourPanel::Build(Scene& scene, Transform& parent) {
    GameObject* go = scene.CreateObject("TourPanel", &parent);
    EnsureRect(*go)->Stretch();
    auto* panel = go->AddComponent<TourPanel>();
    panel->_canvasGroup = go->AddComponent<CanvasGroup>();
    panel->_canvasGroup->alpha = 0.0f;

    GameObject* view = scene.CreateObject("Scroll", &go->transform());
    // Kept off while its parts are added and switched on at the end, once the source, loader and
    // controller refer to each other.
    view->SetActive(false);
    EnsureRect(*view)->Stretch();
    // The clear image gives drags something to hit in the gaps between cards and over their
    // raycast-free parts.
    auto* hit = view->AddComponent<Image>();
    hit->color = Colors::clear;
    view->AddComponent<RectMask>();
    panel->scroll = view->AddComponent<ScrollRect>();
    panel->scroll->movementType = ScrollRect::MovementType::Clamped;
    GameObject* content = scene.CreateObject("Content", &view->transform());
    panel->scroll->content = EnsureRect(*content);
    GameObject* sourceGo = scene.CreateObject("Tours", &content->transform());
    auto* source = sourceGo->AddComponent<UILoopViewCellSource>();
    // One entry serves all cards: 400 of card plus 40 of gap, so 440 per step.
    source->loopSizeList = {{TourCard::height + TourCard::gap, {0.0f, 0.0f}}};
    source->_spacing.top = 20.0f;
    panel->tourCardLoader = sourceGo->AddComponent<TourCardLoader>();
    panel->tourCardLoader->cellSource = source;
    panel->tourCardLoader->cellTemplates = {TourCard::Template()};
    panel->viewController = view->AddComponent<UILoopViewController>();
    panel->viewController->_direction = UILoopViewDirection::Top;
    panel->viewController->_sourceLst = {source};
    view->SetActive(true);
    // Built after the scroll view, so the bubble is drawn over the cards.
    panel->rewardPaoPao = RewardPaoPao::Build(scene, go->transform());
    return panel;
}
