/*
 * Draws a tour card from shapes and binds it to one tour at a time. Template supplies the builder
 * the list uses for new cells. For a cell coming into view the loader calls Init for the tour's
 * fixed facts, SetPaoPaoClick for the box's callback, UpdateStatus for the state against the
 * current level and Show for the entrance, and it calls Clear when the cell leaves. Cells are
 * reused, so whatever one tour changes has to be set again for the next.
 */
#include "game/ui/home/TourCard.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioPlayer.h"
#include "game/progress/DataBase.h"
#include "game/ui/UIKit.h"
#include "game/ui/popups/UIAnimation.h"

namespace {

constexpr Color boxReached = Colors::Hex(0xF59E0B);
constexpr Color boxLocked = Colors::Hex(0x6B7280);

}  // namespace

// Gives the panel the spot to anchor its reward bubble to; null when the card has no box.
Transform* TourCard::BoxTrans() const { return box ? &box->transform() : nullptr; }

void TourCard::Init(const TourData& tourData) {
    data = tourData;
    if (icon) {
        // The catalogue's picture where it has one; the drawn table stays otherwise.
        if (auto sprite = Data::DataBase::GetTourSprite(tourData)) icon->sprite = sprite;
    }
    if (numberText)
        numberText->SetText(tourData.TourId > 0 ? "TOUR " + std::to_string(tourData.TourId) : "SOON");
    if (nameText) nameText->SetText(tourData.Name);
    // The state parts all go dark here, and UpdateStatus, which must follow, turns on those that
    // fit.
    if (completeGo) completeGo->SetActive(false);
    if (lockGo) lockGo->SetActive(false);
    // The fill's parent is the track, which also holds the progress label, so switching the parent
    // hides the whole bar.
    if (progressSlider) progressSlider->transform().parent()->gameObject().SetActive(false);
}

void TourCard::Clear() {
    // Drops the tour and the callback, so a cell waiting for reuse no longer answers for its old
    // tour.
    data = TourData{};
    paoPaoShowAction = nullptr;
}

void TourCard::Show(float delay) {
    if (!animGroup) return;
    Transform& t = animGroup->transform();
    // A reused cell may still be running its last entrance. The fade belongs to the group and the
    // scale to its transform, so each is killed under its own target.
    Tween::KillTarget(animGroup);
    Tween::KillTarget(&t);
    animGroup->alpha = 0.05f;
    UIAnimation::FadeTo(*animGroup, 1.0f, 0.12f).SetDelay(delay);
    // Only the inner Anim object is scaled; the root that the list positions keeps its size.
    t.SetLocalScale(glm::vec3(1.15f));
    Tween::Scale(t, 1.0f, 0.12f).SetDelay(delay).SetUnscaled();
}

void TourCard::UpdateStatus(int32_t currentLevel) {
    // Both end levels count: levels 11 to 20 give 10. The floor of 1 keeps the division below from
    // dividing by zero.
    const int32_t n = std::max(1, data.FinishLevelId - data.StartLevelId + 1);
    GameObject* bar = progressSlider ? &progressSlider->transform().parent()->gameObject() : nullptr;
    float grey = 1.0f;
    bool reached = true;
    // Finished means the last level is already behind the player; with a last level of 20 that
    // starts at level 21. The TourId test keeps the default card out of this branch.
    if (data.TourId > 0 && data.FinishLevelId < currentLevel) {
        if (completeGo) completeGo->SetActive(true);
        if (bar) bar->SetActive(false);
        if (lockGo) lockGo->SetActive(false);
    } else if (data.TourId <= 0 || currentLevel < data.StartLevelId) {
        // Ahead, and the card that stands for the tours still to come.
        if (completeGo) completeGo->SetActive(false);
        // A tour still ahead shows an empty bar, while the card for the tours to come has no
        // levels to count and shows none.
        if (bar) bar->SetActive(data.TourId > 0);
        if (progressSlider) progressSlider->fillAmount = 0.0f;
        if (progressText) progressText->SetText("0/" + std::to_string(n));
        grey = 0.0f;
        reached = false;
        if (lockGo) lockGo->SetActive(true);
    } else {
        // The current level is not yet done, so it is left out. For levels 11 to 20 at level 14,
        // done is 3, the label reads "3/10" and the fill is 0.3; at level 20 it is still "9/10".
        const int32_t done = currentLevel - data.StartLevelId;
        if (completeGo) completeGo->SetActive(false);
        if (bar) bar->SetActive(true);
        if (progressSlider) progressSlider->fillAmount = static_cast<float>(done) / static_cast<float>(n);
        if (progressText) progressText->SetText(std::to_string(done) + "/" + std::to_string(n));
        if (lockGo) lockGo->SetActive(false);
    }
    // Written in every state, since a reused cell may still hold the grey of its previous tour.
    if (icon) icon->OwnMaterial().SetFloat("_Grey", grey);
    if (boxImage) boxImage->color = reached ? boxReached : boxLocked;
    // Only the default card has no reward to show.
    if (box) box->gameObject().SetActive(!data.Rewards.empty());
}

void TourCard::OnBoxClick() {
    // The lock only adds a shake: a locked box goes on to show its reward like the others.
    if (lockGo && lockGo->activeSelf()) {
        Transform& lock = lockGo->transform();
        Tween::KillTarget(&lock);
        const glm::vec3 home = lock.localPosition();
        // The shake can outlast the card, so its completion goes through a weak reference.
        WeakRef<TourCard> self(this);
        Tween::ShakePosition(lock, 0.3f, 5.0f, 20, 90.0f).SetUnscaled().OnComplete([self, home] {
            if (auto* c = self.Get(); c && c->lockGo) c->lockGo->transform().SetLocalPosition(home);
        });
    }
    if (paoPaoShowAction) paoPaoShowAction(*this);
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIButtonClick();
}

UILoopViewCellTemplate TourCard::Template() {
    UILoopViewCellTemplate t;
    t.name = "TourCard";
    // Runs once for each new cell and captures nothing, so everything a card needs is looked up
    // from the parent or created here.
    t.build = [](Transform* parent) -> GameObject* {
        Scene& scene = parent->gameObject().scene();
        // The root is a clear frame for the list to place; everything visible hangs from Anim, so
        // that Show can fade and scale it as one.
        Image* card =
            UIKit::Panel(scene, "TourCard", *parent, {0.0f, 0.0f}, {960.0f, height}, Colors::clear, 44);
        // Every image built here except the box gives up raycasts, so that a drag started on the
        // card reaches the scroll view behind it.
        card->raycastTarget = false;
        auto* cell = card->gameObject().AddComponent<TourCard>();
        RectTransform* anim =
            UIKit::Element(scene, "Anim", card->gameObject().transform(), {0.0f, 0.0f}, {960.0f, height});
        cell->animGroup = anim->gameObject().AddComponent<CanvasGroup>();
        Transform& a = anim->transform();
        UIKit::Panel(scene, "Body", a, {0.0f, 0.0f}, {960.0f, height}, UIKit::panelColor, 44)->raycastTarget =
            false;

        // The picture: a table drawn from shapes unless the catalogue has one.
        Image* rail =
            UIKit::Panel(scene, "Icon", a, {-270.0f, 0.0f}, {340.0f, 300.0f}, Colors::Hex(0x6B3A1E), 40);
        rail->raycastTarget = false;
        cell->icon = rail;
        Image* cloth = UIKit::Panel(scene, "Cloth", rail->gameObject().transform(), {0.0f, 0.0f},
                                    {280.0f, 240.0f}, Colors::Hex(0x1E8C52), 16);
        cloth->raycastTarget = false;
        for (int i = 0; i < 3; ++i) {
            RectTransform* ball = UIKit::Element(scene, "Ball", cloth->gameObject().transform(),
                                                 {40.0f + 36.0f * i, (i - 1) * 40.0f}, {40.0f, 40.0f});
            auto* img = ball->gameObject().AddComponent<Image>();
            img->sprite = Shapes::Circle(64);
            img->color = Colors::Hex(i == 0 ? 0xFACC15 : i == 1 ? 0xDC2626 : 0x2563EB);
            img->raycastTarget = false;
        }
        // Same place and size as the picture and created after it, so the half-clear panel dims
        // the table beneath.
        GameObject* lock = &UIKit::Panel(scene, "Lock", a, {-270.0f, 0.0f}, {340.0f, 300.0f},
                                         Colors::Hex(0x0B1224, 0.55f), 40)
                                ->gameObject();
        lock->GetComponent<Image>()->raycastTarget = false;
        RectTransform* shackle =
            UIKit::Element(scene, "Shackle", lock->transform(), {0.0f, 40.0f}, {90.0f, 90.0f});
        auto* shackleImg = shackle->gameObject().AddComponent<Image>();
        shackleImg->sprite = Shapes::Ring(64, 12);
        shackleImg->raycastTarget = false;
        UIKit::Panel(scene, "LockBody", lock->transform(), {0.0f, -20.0f}, {120.0f, 90.0f}, Colors::white, 16)
            ->raycastTarget = false;
        cell->lockGo = lock;

        cell->numberText = UIKit::Label(scene, "Number", a, {170.0f, 130.0f}, {520.0f, 50.0f}, "TOUR 1",
                                        38.0f, Colors::Hex(0xFFFFFF, 0.7f));
        cell->nameText =
            UIKit::Label(scene, "Name", a, {170.0f, 70.0f}, {520.0f, 70.0f}, "", 54.0f, UIKit::gold);
        Image* track =
            UIKit::Panel(scene, "Track", a, {110.0f, -60.0f}, {400.0f, 56.0f}, Colors::Hex(0x0B1224), 28);
        track->raycastTarget = false;
        Image* fill = UIKit::Panel(scene, "Fill", track->gameObject().transform(), {0.0f, 0.0f},
                                   {400.0f, 56.0f}, UIKit::green, 28);
        // A plain bar: a rounded picture squeezed by the fill would taper.
        fill->sprite = nullptr;
        // Shrinks the fill from 400 by 56 to 376 by 40, which leaves a rim of track 12 wide at the
        // ends and 8 above and below.
        fill->gameObject().GetComponent<RectTransform>()->sizeDelta -= glm::vec2(24.0f, 16.0f);
        // The filled type is what makes the fillAmount set in UpdateStatus change the visible
        // length.
        fill->type = Image::Type::Filled;
        fill->fillMethod = Image::FillMethod::Horizontal;
        fill->raycastTarget = false;
        cell->progressSlider = fill;
        cell->progressText = UIKit::Label(scene, "Progress", track->gameObject().transform(), {0.0f, 0.0f},
                                          {400.0f, 56.0f}, "0/1", 36.0f);
        // The badge sits where the track does; UpdateStatus never shows both together.
        RectTransform* done = UIKit::Element(scene, "Complete", a, {110.0f, -60.0f}, {300.0f, 70.0f});
        Image* doneImg =
            UIKit::Panel(scene, "Badge", done->transform(), {0.0f, 0.0f}, {300.0f, 70.0f}, UIKit::green, 35);
        doneImg->raycastTarget = false;
        UIKit::Label(scene, "Label", done->transform(), {0.0f, 0.0f}, {300.0f, 70.0f}, "\u2714 DONE", 40.0f);
        cell->completeGo = &done->gameObject();

        WeakRef<TourCard> self(cell);
        Image* boxBody = UIKit::Panel(scene, "Box", a, {370.0f, -60.0f}, {130.0f, 120.0f}, boxReached, 20);
        cell->boxImage = boxBody;
        UIKit::Panel(scene, "Lid", boxBody->gameObject().transform(), {0.0f, 50.0f}, {150.0f, 36.0f},
                     Colors::Hex(0xFFFFFF, 0.35f), 12)
            ->raycastTarget = false;
        UIKit::Panel(scene, "Ribbon", boxBody->gameObject().transform(), {0.0f, 0.0f}, {26.0f, 120.0f},
                     Colors::Hex(0xEF4444), 6)
            ->raycastTarget = false;
        cell->box = boxBody->gameObject().AddComponent<Button>();
        cell->box->targetGraphic = boxBody;
        UIKit::FingerSized(*boxBody);
        // The listener looks up the callback only when tapped, through OnBoxClick, so one
        // registration serves every tour the cell will show.
        cell->box->onClick.AddListener([self] {
            if (auto* c = self.Get()) c->OnBoxClick();
        });
        return &card->gameObject();
    };
    return t;
}
