/*
 * Moves a tour strip through two steps driven from outside: ChangeProgress fills the bar and
 * reports whether the tour is finished, then ChangeTour loads the next tour and plays the slide.
 * Between the two, levelId is already ahead while tourData still holds the old tour, so the
 * finished tour and its reward stay readable until ChangeTour replaces them. Build makes the
 * objects and the clip; Init must follow it, because it loads the stored level and hooks the sound
 * to the animator's object. TourInit returns the strip to its resting pose.
 */
#include "game/ui/home/HomeTourChangeAnimation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleBurst.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioPlayer.h"
#include "game/level/LevelData.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/DataBase.h"
#include "game/ui/AnimationAction.h"
#include "game/ui/CanvasFly.h"
#include "game/ui/RewardPaoPao.h"
#include "game/ui/RewardSkin.h"
#include "game/ui/RewardSkinSet.h"
#include "game/ui/UIItemManager.h"
#include "game/ui/UIKit.h"

namespace {

constexpr float stripWidth = 940.0f;
constexpr float stripHeight = 170.0f;
// The next tour waits off the strip's right edge until the change slides it in.
constexpr glm::vec3 nextRest{stripWidth, 0.0f, 0.0f};

}  // namespace

// Counts the levels already done, without the one the player stands at. Both ends belong to the
// span: for levels 11 to 20 it is 10, so level 14 gives "3/10" and level 21 is clamped to "10/10".
std::string HomeTourChangeAnimation::progText(const TourData& tour, int32_t level) const {
    // At least 1, because std::clamp needs its lower bound not to exceed the upper one even when
    // the tour's range is reversed.
    const int32_t span = std::max(1, tour.FinishLevelId - tour.StartLevelId + 1);
    const int32_t done = std::clamp(level - tour.StartLevelId, 0, span);
    return std::to_string(done) + "/" + std::to_string(span);
}

// Measures against tourData, not against the tour that levelId belongs to. After a win that ends
// levels 11 to 20, levelId is 21 and this gives 10/10 = 1.0, so the bar fills completely before
// the tour changes.
float HomeTourChangeAnimation::ratio() const {
    const int32_t span = std::max(1, tourData.FinishLevelId - tourData.StartLevelId + 1);
    return std::clamp(static_cast<float>(levelId - tourData.StartLevelId) / static_cast<float>(span), 0.0f,
                      1.0f);
}

void HomeTourChangeAnimation::Init() {
    // Set before TourInit is called below: TourInit calls Init while the flag is false, and the
    // two would call each other without end.
    inited = true;
    ApplicationModel::Load();
    // With nothing stored yet the current level is the starting point, so levels won earlier do
    // not count as an advance.
    levelId = PlayerPrefs::GetInt(levelKey, ApplicationModel::CurrentLevel);
    tourData = Data::DataBase::LoadTourDataByLevelId(levelId);
    rewardData = EventRewardData{};
    // MainMenu::OnItemGetBtnClick picks the tour box presentation for ids from 400 to 499, and
    // eventItemGetAction goes on to ChangeTour by the origin set below, so both values must keep
    // matching those tests.
    rewardData.RewardId = 400;
    rewardData.Origin = Data::DataBase::TourOrigin;
    rewardData.Level = tourData.TourId;
    rewardData.Rewards = tourData.Rewards;
    // Each run of Init adds another listener, so a second call would play the sound twice.
    if (anim)
        if (auto* relay = anim->gameObject().GetComponent<AnimationAction>())
            relay->IntAnimationEnd.Add([](int32_t) {
                if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayTourExplosion();
            });
    TourInit();
}

namespace {

void tourPicture(Image* image, const TourData& tour) {
    if (!image) return;
    if (auto sprite = Data::DataBase::GetTourSprite(tour)) {
        image->sprite = sprite;
        image->type = Image::Type::Simple;
        image->color = Colors::white;
        // The cloth and the number are children of the picture and would cover the sprite.
        for (int32_t i = 0; i < image->transform().childCount(); ++i)
            image->transform().GetChild(i)->gameObject().SetActive(false);
        return;
    }
    // Found by the name Build gives the label. Tour ids of 0 or below get a star instead of a
    // number.
    if (Transform* number = image->transform().Find("Number"))
        if (auto* text = number->gameObject().GetComponent<Text>())
            text->SetText(tour.TourId > 0 ? std::to_string(tour.TourId) : "\u2605");
}

}  // namespace

void HomeTourChangeAnimation::writeCurrent() {
    tourPicture(currentImage, tourData);
    if (currentNameText) currentNameText->SetText(tourData.Name);
    if (currentProgText) currentProgText->SetText(progText(tourData, levelId));
    if (currentSlider) {
        // A fill still running from ChangeProgress would overwrite the value set on the next line.
        Tween::KillTarget(currentSlider);
        currentSlider->fillAmount = ratio();
    }
}

// MainMenu calls this on entry, so it has to undo what an interrupted change may leave behind: the
// block under the backdrop, the box hidden or small, the parts somewhere along their slide.
void HomeTourChangeAnimation::TourInit() {
    if (!inited) Init();
    if (bgCanvasGroup) bgCanvasGroup->gameObject().SetActive(false);
    if (tourAnimTrans && tourAnimTrans->parent() != &transform())
        tourAnimTrans->SetParent(&transform(), false);
    writeCurrent();
    if (boxTrans) {
        boxTrans->gameObject().SetActive(true);
        boxTrans->transform().SetLocalScale(glm::vec3(1.0f));
    }
    if (rewardPaoPao) rewardPaoPao->Hide();
    isPaoPaoShow = false;
    // The clip's first frame, held.
    if (anim) anim->Stop();
    // The clip leaves this part one strip width to the left with alpha 0, so position and alpha
    // are both set back.
    if (currentTrans) {
        currentTrans->SetLocalPosition({0.0f, 0.0f, 0.0f});
        if (auto* g = currentTrans->gameObject().GetComponent<CanvasGroup>()) g->alpha = 1.0f;
    }
    if (nextTrans) {
        nextTrans->SetLocalPosition(nextRest);
        nextTrans->gameObject().SetActive(false);
    }
    if (effFlyTrans) effFlyTrans->gameObject().SetActive(false);
    isAnimationed = false;
}

void HomeTourChangeAnimation::ChangeProgress(const ::LevelData& levelData,
                                             std::function<void(bool)> callback) {
    if (!inited) Init();
    // The same level again, or a replayed older one, changes nothing: at levelId 12 only 13 and
    // above go on.
    if (levelData.id <= levelId) {
        if (callback) callback(false);
        return;
    }
    levelId = levelData.id;
    // Stored before anything is shown or granted: the advance is seen once.
    PlayerPrefs::SetInt(levelKey, levelId);
    if (bgCanvasGroup) {
        bgCanvasGroup->alpha = 0.0f;
        bgCanvasGroup->gameObject().SetActive(true);
    }
    // The tween may finish after this component is gone; then neither the display nor the callback
    // is touched.
    WeakRef<HomeTourChangeAnimation> me(this);
    auto after = [me, callback] {
        HomeTourChangeAnimation* s = me.Get();
        if (!s) return;
        if (s->currentProgText) s->currentProgText->SetText(s->progText(s->tourData, s->levelId));
        // Finished means the player has moved past the last level: for a tour ending at 20, level
        // 20 is still open and 21 finishes it.
        const bool finished = s->tourData.FinishLevelId < s->levelId && s->tourData.TourId > 0;
        if (finished && s->boxTrans) s->boxTrans->gameObject().SetActive(false);
        if (s->bgCanvasGroup) s->bgCanvasGroup->gameObject().SetActive(false);
        if (callback) callback(finished);
    };
    if (!currentSlider) {
        after();
        return;
    }
    Image* fill = currentSlider;
    // An earlier fill would compete with the new one for fillAmount. The target set on the new
    // tween is what lets this call find it next time.
    Tween::KillTarget(fill);
    Tween::To<float>([fill] { return fill->fillAmount; }, [fill](const float& v) { fill->fillAmount = v; },
                     ratio(), 0.2f)
        .SetTarget(fill)
        .SetLink(fill->gameObject())
        .OnComplete(after);
}

// Expects levelId to be past the old tour already, as ChangeProgress leaves it. It overwrites the
// rewards in rewardData with the next tour's, so the finished reward must be granted and copied
// before this call.
void HomeTourChangeAnimation::ChangeTour(std::function<void()> callback) {
    Log::Info("ChangeTour By Level {}", levelId);
    tourData = Data::DataBase::LoadTourDataByLevelId(levelId);
    rewardData.Level = tourData.TourId;
    rewardData.Rewards = tourData.Rewards;
    // The next part is filled in while the current one keeps showing the old tour; writeCurrent
    // swaps that one in the closing callback.
    tourPicture(nextImage, tourData);
    if (nextTrans) nextTrans->gameObject().SetActive(true);
    if (nextNameText) nextNameText->SetText(tourData.Name);
    if (nextProgText) nextProgText->SetText(progText(tourData, levelId));
    const int32_t span = tourData.FinishLevelId - tourData.StartLevelId + 1;
    Log::Info("New Tour Id {} prog: {}/{}", tourData.TourId, std::max(0, levelId - tourData.StartLevelId),
              span);
    // Build uses the backdrop's own transform as the stage, so the block becomes its child, and
    // being the last sibling draws it on top.
    if (tourAnimTrans && tourShowParent) {
        tourAnimTrans->SetParent(tourShowParent, true);
        tourAnimTrans->SetAsLastSibling();
    }
    Log::Info("Play Animation");
    if (anim) anim->Play(ChapterClip);
    isAnimationed = true;
    Log::Info("bgCanvasGroup animation ");
    WeakRef<HomeTourChangeAnimation> me(this);
    if (bgCanvasGroup) {
        bgCanvasGroup->alpha = 0.0f;
        bgCanvasGroup->gameObject().SetActive(true);
    }
    Sequence s = Sequence::Create();
    if (bgCanvasGroup) {
        // The fade in and the hold end at 0.2 + 2.8 = 3.0 s, which is the clip's length, so the
        // backdrop starts to leave only when the clip is done.
        s.Append(CanvasFly::Fade(*bgCanvasGroup, 1.0f, 0.2f));
        s.AppendInterval(2.8f);
        s.Append(CanvasFly::Fade(*bgCanvasGroup, 0.0f, 0.25f));
        // Alpha is already 0 here, so this fade only adds a one-second wait before the callback.
        s.Append(CanvasFly::Fade(*bgCanvasGroup, 0.0f, 1.0f));
    } else {
        // The same total as the branch above, 0.2 + 2.8 + 0.25 + 1.0 = 4.25 s, so the callback
        // keeps its time without a backdrop.
        s.AppendInterval(4.25f);
    }
    s.AppendCallback([me, callback] {
        HomeTourChangeAnimation* x = me.Get();
        if (!x) return;
        if (x->boxTrans) {
            Transform& b = x->boxTrans->transform();
            x->boxTrans->gameObject().SetActive(true);
            b.SetLocalScale(glm::vec3(0.6f));
            Tween::Scale(b, 1.0f, 0.2f).SetEase(Ease::OutBack).SetTarget(&b);
        }
        if (x->bgCanvasGroup) x->bgCanvasGroup->gameObject().SetActive(false);
        // The block is still a child of the backdrop, which was just switched off, and would stay
        // hidden with it if it were not moved back.
        if (x->tourAnimTrans) x->tourAnimTrans->SetParent(&x->transform(), true);
        // The strip now shows the new tour in its own place.
        x->writeCurrent();
        // The current part carries the new tour by now, so putting it back in the middle and the
        // next part off the edge leaves the same picture on show.
        if (x->anim) x->anim->Stop();
        if (x->currentTrans) {
            x->currentTrans->SetLocalPosition({0.0f, 0.0f, 0.0f});
            if (auto* g = x->currentTrans->gameObject().GetComponent<CanvasGroup>()) g->alpha = 1.0f;
        }
        if (x->nextTrans) {
            x->nextTrans->SetLocalPosition(nextRest);
            x->nextTrans->gameObject().SetActive(false);
        }
        if (callback) callback();
    });
    s.SetTarget(this).SetLink(gameObject());

    Log::Info("eff setting");
    if (effFlyTrans && tourFlyTrans) {
        RectTransform* eff = effFlyTrans->gameObject().GetComponent<RectTransform>();
        RectTransform* aim = tourFlyTrans->gameObject().GetComponent<RectTransform>();
        if (eff && aim && tourShowParent) {
            effFlyTrans->SetParent(tourShowParent, false);
            effFlyTrans->SetLocalPosition({0.0f, 0.0f, 0.0f});
            effFlyTrans->gameObject().SetActive(true);
            if (effTourRecieveTrans) effTourRecieveTrans->SetPosition(tourFlyTrans->position());
            // The light leaves at 2.2 s and lands at 3.05 s, after the next part has come to rest
            // at 1.8 s.
            CanvasFly::Move(*eff, aim->canvasPosition(), 0.85f, Ease::InOutSine, Ease::InOutSine)
                .SetDelay(2.2f)
                .OnComplete([eff, aim] {
                    eff->gameObject().SetActive(false);
                    if (UIItemManager* items = UIItemManager::Instance())
                        items->ShowHitEff(aim->canvasPosition(), 1.6f);
                    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayTourFlyEnd();
                });
        }
    }
}

// Grants whatever rewardData holds now, so it has to run before ChangeTour loads the next tour's
// rewards.
void HomeTourChangeAnimation::TourRewardGet() { ApplicationModel::EventRewardAdd(rewardData); }

void HomeTourChangeAnimation::OnBoxClick() {
    if (!rewardPaoPao || rewardData.Rewards.empty() || !boxTrans) return;
    isPaoPaoShow = true;
    rewardPaoPao->Init(rewardData.Rewards, 35.0f, 0.6f, false);
    rewardPaoPao->ShowAt(boxTrans->canvasPosition());
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUITipShow();
}

HomeTourChangeAnimation* HomeTourChangeAnimation::Build(Scene& scene, Transform& parent,
                                                        Transform& overlayParent) {
    // Kept clear of the tab bar by more than the box's finger margin on short screens.
    RectTransform* holder =
        UIKit::Element(scene, "HomeTourChangeAnimation", parent, {0.0f, -650.0f}, {stripWidth, stripHeight});
    auto* tour = holder->gameObject().AddComponent<HomeTourChangeAnimation>();
    tour->canvasGroup = holder->gameObject().AddComponent<CanvasGroup>();
    Transform& h = holder->transform();

    // The backdrop and the stage the block plays its change on, over the whole home screen.
    RectTransform* bg = UIKit::ScreenRoot(scene, "TourChangeBg", overlayParent, 0.8f);
    tour->bgCanvasGroup = bg->gameObject().GetComponent<CanvasGroup>();
    tour->tourShowParent = &bg->transform();
    bg->gameObject().SetActive(false);

    // The block: a strip that clips nothing; the next tour rides off its right end.
    RectTransform* block = UIKit::Element(scene, "TourBlock", h, {0.0f, 0.0f}, {stripWidth, stripHeight});
    tour->tourAnimTrans = &block->transform();
    Image* plate = UIKit::Panel(scene, "Plate", block->transform(), {0.0f, 0.0f}, {stripWidth, stripHeight},
                                Colors::Hex(0x0B1224, 0.75f), 40);
    plate->raycastTarget = false;
    // Makes one of the two matching parts and hands its widgets back through the pointers. With no
    // slider given the fill is left out, as for the next part, which shows its progress as text
    // only.
    auto part = [&](const char* name, Image** image, Text** nameText, Text** prog, Image** slider) {
        RectTransform* p =
            UIKit::Element(scene, name, block->transform(), {0.0f, 0.0f}, {stripWidth, stripHeight});
        p->gameObject().AddComponent<CanvasGroup>();
        // The tour's picture: a small table, unless the catalogue has one; its number on the cloth.
        *image = UIKit::Panel(scene, "Image", p->transform(), {-370.0f, 0.0f}, {150.0f, 124.0f},
                              Colors::Hex(0x6B3A1E), 22);
        (*image)->raycastTarget = false;
        UIKit::Panel(scene, "Cloth", (*image)->transform(), {0.0f, 0.0f}, {124.0f, 98.0f},
                     Colors::Hex(0x1E8C52), 12)
            ->raycastTarget = false;
        // tourPicture looks this label up by name directly under the picture, so neither its name
        // nor its parent can change alone.
        UIKit::Label(scene, "Number", (*image)->transform(), {0.0f, 0.0f}, {124.0f, 98.0f}, "", 50.0f);
        *nameText = UIKit::Label(scene, "Name", p->transform(), {-60.0f, 38.0f}, {440.0f, 64.0f}, "", 44.0f,
                                 UIKit::gold);
        Image* track = UIKit::Panel(scene, "Track", p->transform(), {-60.0f, -36.0f}, {440.0f, 52.0f},
                                    Colors::Hex(0x1E2A44), 26);
        track->raycastTarget = false;
        if (slider) {
            Image* fill = UIKit::Panel(scene, "Fill", track->transform(), {0.0f, 0.0f}, {424.0f, 40.0f},
                                       UIKit::green, 20);
            fill->sprite = nullptr;
            // In this mode fillAmount, from 0 to 1, decides how much of the width is drawn.
            fill->type = Image::Type::Filled;
            fill->fillMethod = Image::FillMethod::Horizontal;
            fill->raycastTarget = false;
            *slider = fill;
        }
        *prog = UIKit::Label(scene, "Prog", track->transform(), {0.0f, 0.0f}, {440.0f, 52.0f}, "0/1", 38.0f);
        return &p->transform();
    };
    tour->currentTrans = part("Current", &tour->currentImage, &tour->currentNameText, &tour->currentProgText,
                              &tour->currentSlider);
    tour->nextTrans = part("Next", &tour->nextImage, &tour->nextNameText, &tour->nextProgText, nullptr);
    tour->nextTrans->SetLocalPosition(nextRest);
    tour->nextTrans->gameObject().SetActive(false);
    tour->tourFlyTrans = tour->currentImage ? &tour->currentImage->transform() : nullptr;

    // The box: the tour's reward picture; a tap tells what it holds.
    GameObject* boxGo = RewardSkinSet::MakeSkin(400, &h, 150.0f);
    RectTransform* box = boxGo->GetComponent<RectTransform>();
    // The box hangs on the holder rather than on the block, so it does not travel with the parts
    // during the change.
    box->SetAnchoredPosition({370.0f, 6.0f});
    WeakRef<HomeTourChangeAnimation> self(tour);
    boxGo->GetComponent<RewardSkin>()->SetClick([self] {
        if (auto* t = self.Get()) t->OnBoxClick();
    });
    tour->boxTrans = box;
    tour->rewardPaoPao = RewardPaoPao::Build(scene, h);

    // The light that flies from the middle of the screen into the new tour's picture.
    RectTransform* eff = UIKit::Element(scene, "EffFly", block->transform(), {0.0f, 0.0f}, {160.0f, 160.0f});
    auto* effImage = eff->gameObject().AddComponent<Image>();
    effImage->sprite = ParticleBurst::SoftDot();
    effImage->color = Colors::Hex(0xFDE68A);
    effImage->raycastTarget = false;
    eff->gameObject().SetActive(false);
    tour->effFlyTrans = &eff->transform();
    tour->effTourRecieveTrans =
        &UIKit::Element(scene, "EffRecieve", h, {0.0f, 0.0f}, {10.0f, 10.0f})->transform();

    // The change: the finished tour slides away to the left and fades, the next one slides in.
    auto* animator = block->gameObject().AddComponent<Animator>();
    // Has to share the animator's object, because Init and the clip's event both look it up there.
    auto* relay = block->gameObject().AddComponent<AnimationAction>();
    (void)relay;
    AnimationClip change{ChapterClip};
    Transform* cur = tour->currentTrans;
    Transform* nxt = tour->nextTrans;
    change.Add(0.0f, [](GameObject& go) {
        Transform& t = go.transform();
        t.SetLocalScale(glm::vec3(1.0f));
        return Tween::Scale(t, 1.15f, 0.4f).SetEase(Ease::OutBack);
    });
    // Only the move is returned to the clip. The fade is a tween of its own and ends 0.1 s
    // earlier.
    change.Add(0.6f, [cur](GameObject&) {
        if (auto* g = cur->gameObject().GetComponent<CanvasGroup>()) CanvasFly::Fade(*g, 0.0f, 0.5f);
        return Tween::LocalMoveX(*cur, -stripWidth, 0.6f).SetEase(Ease::InBack);
    });
    change.Event(0.6f, [](GameObject& go) {
        if (auto* r = go.GetComponent<AnimationAction>()) r->OnIntAnimationEnd(1);
    });
    // Starts when the current part has left, at 0.6 + 0.6 = 1.2 s.
    change.Add(1.2f, [nxt](GameObject&) {
        nxt->SetLocalPosition(nextRest);
        return Tween::LocalMoveX(*nxt, 0.0f, 0.6f).SetEase(Ease::OutBack);
    });
    change.Add(2.6f, [](GameObject& go) {
        return Tween::Scale(go.transform(), 1.0f, 0.3f).SetEase(Ease::InOutSine);
    });
    // The last tween ends at 2.6 + 0.3 = 2.9 s, inside this length. ChangeTour times the
    // backdrop's hold to it, so change the two together.
    change.length = 3.0f;
    animator->AddClip(change);
    tour->anim = animator;
    return tour;
}
