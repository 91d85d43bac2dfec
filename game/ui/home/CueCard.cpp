/*
 * Shows one cue skin and reflects three separate states: unlocked, selected and in use. Build
 * makes the object tree once and Init fills it from the skin's data; after that UpdateStatus,
 * Select and Use are each called with fresh state and switch prepared children on or off.
 * UpdateStatus has to run before Select, because it loads the isMarked flag that Select clears.
 * The use button changes nothing on the card itself: it raises an event, and the card changes when
 * Use is called with the new id.
 */
#include "game/ui/home/CueCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioPlayer.h"
#include "game/cue/CueSkinDataSet.h"
#include "game/events/EventManager.h"
#include "game/progress/ApplicationModel.h"
#include "game/ui/UIKit.h"

namespace {

// Badge and card colours by grade: B steel, A blue, S purple, above that gold.
Color gradeColor(int32_t grade) {
    // Any value outside 0 to 2 gets the last colour, a negative one included, while GradeLetter
    // gives such a grade an empty badge.
    switch (grade) {
        case 0:
            return Colors::Hex(0x64748B);
        case 1:
            return Colors::Hex(0x2563EB);
        case 2:
            return Colors::Hex(0x9333EA);
        default:
            return Colors::Hex(0xD97706);
    }
}

}  // namespace

std::string CueCard::GradeLetter(int32_t grade) {
    switch (grade) {
        case 0:
            return "B";
        case 1:
            return "A";
        case 2:
            return "S";
        default:
            return "";
    }
}

bool CueCard::IsAvailable(const CueSkinData& data) {
    // These ids skip the tour check: 1000 itself, everything from 2000 up, and the skins recorded
    // as rewards.
    if (data.id == 1000 || data.id >= 2000 || ApplicationModel::IsRewardCue(data.id)) return true;
    // The comparison is strict, so a skin opens only once its tour is behind the player: with
    // current tour 3, a skin of tour 2 is available and one of tour 3 is still locked.
    return data.tourId < ApplicationModel::GetCurrentTourData().TourId;
}

void CueCard::Init(const CueSkinData& data) {
    skinData = data;
    const Color c = gradeColor(data.grade);
    // The backdrop is the badge colour with red, green and blue cut to 45 percent; the fourth
    // factor is 1, so alpha is kept.
    if (levelBgImage) levelBgImage->color = c * Color(0.45f, 0.45f, 0.45f, 1.0f);
    if (levelImage) levelImage->color = c;
    if (levelText) levelText->SetText(GradeLetter(data.grade));
    if (icon) {
        std::shared_ptr<Sprite> sprite;
        CueSkinDataSet::Instance().TryGetSprite(data.id, sprite);
        icon->sprite = sprite;
    }
}

void CueCard::Select(int32_t selectedId) {
    const bool selected = selectedId == skinData.id;
    // Select is called on every card whenever the selection moves, so the scale tween starts only
    // on the cards whose state really changes. The others keep their size.
    if (selected != isSelected) {
        isSelected = selected;
        Tween::KillTarget(&transform());
        Tween::Scale(transform(), selected ? 1.15f : 1.0f, 0.15f).SetUnscaled();
    }
    if (selectGo) selectGo->SetActive(selected);
    // The first selection uses up the new mark. The flag and the stored mark are both cleared
    // before the event goes out, so a listener that counts the marks no longer finds this one.
    if (selected && isMarked) {
        isMarked = false;
        ApplicationModel::RemoveMarkedCue(skinData.id);
        if (tipsTrans) tipsTrans->gameObject().SetActive(false);
        if (EventManager* events = EventManager::Instance()) events->OnCueMarkChange();
    }
}

void CueCard::Use(int32_t usedId) {
    const bool used = usedId == skinData.id;
    if (inUseGo) inUseGo->SetActive(used);
    // The mark and the button share the same place on the card, so exactly one of them is shown.
    if (useBtn) useBtn->gameObject().SetActive(!used);
}

void CueCard::UpdateStatus() {
    const bool available = IsAvailable(skinData);
    if (lockedGo) {
        lockedGo->SetActive(!available);
        // Children are picked by index, so the count is checked first. Child 0, the lock with the
        // reason, is shown and child 1 stays hidden.
        if (lockedGo->transform().childCount() > 1) {
            lockedGo->transform().GetChild(0)->gameObject().SetActive(true);
            lockedGo->transform().GetChild(1)->gameObject().SetActive(false);
        }
    }
    if (lockText) lockText->SetText(skinData.lockDesc);
    if (bottomGo) bottomGo->SetActive(available);
    // Read again on each call, since marks can be added or removed while the card exists.
    isMarked = ApplicationModel::IsMarkedCue(skinData.id);
    if (tipsTrans) tipsTrans->gameObject().SetActive(isMarked);
}

void CueCard::AddListener(std::function<void()> action) {
    if (button) button->onClick.AddListener(std::move(action));
}

void CueCard::OnUseBtnClick() {
    // The card sends only its id. CuePanel listens for the change, stores the skin and calls Use
    // on all its cards, which also takes the in-use mark off the previous one.
    if (EventManager* events = EventManager::Instance()) events->OnCurrentCueSkinChange(skinData.id);
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIButtonClick();
}

CueCard* CueCard::Build(Scene& scene, Transform& parent) {
    Image* body =
        UIKit::Panel(scene, "CueCard", parent, {0.0f, 0.0f}, {width, height}, UIKit::panelColor, 36);
    auto* card = body->gameObject().AddComponent<CueCard>();
    card->button = body->gameObject().AddComponent<Button>();
    card->button->targetGraphic = body;
    Transform& b = body->gameObject().transform();
    card->levelBgImage =
        UIKit::Panel(scene, "LevelBg", b, {0.0f, 40.0f}, {width - 24.0f, 300.0f}, Colors::white, 28);
    // The decorations give up raycasts so that a tap on them reaches the card's body, which
    // carries the button.
    card->levelBgImage->raycastTarget = false;
    card->levelImage = UIKit::Panel(scene, "Level", b, {-88.0f, 160.0f}, {76.0f, 76.0f}, Colors::white, 38);
    card->levelImage->raycastTarget = false;
    card->levelText = UIKit::Label(scene, "LevelText", card->levelImage->gameObject().transform(),
                                   {0.0f, 0.0f}, {76.0f, 76.0f}, "B", 50.0f);
    // The cue stands upright on the card.
    RectTransform* iconRect = UIKit::Element(scene, "Icon", b, {0.0f, 40.0f}, {40.0f, 290.0f});
    iconRect->transform().SetLocalEulerAngles({0.0f, 0.0f, -20.0f});
    card->icon = iconRect->gameObject().AddComponent<Image>();
    card->icon->preserveAspect = true;
    card->icon->raycastTarget = false;
    // The frame is 296 by 436 around a card of 280 by 420, so it stands out by 8 on each side.
    RectTransform* frame = UIKit::Element(scene, "Select", b, {0.0f, 0.0f}, {width + 16.0f, height + 16.0f});
    auto* frameImg = frame->gameObject().AddComponent<Image>();
    frameImg->sprite = Shapes::RoundedRectOutline(40, 8);
    frameImg->type = Image::Type::Sliced;
    frameImg->color = UIKit::gold;
    frameImg->raycastTarget = false;
    card->selectGo = &frame->gameObject();
    frame->gameObject().SetActive(false);

    // The lock: a shade over the picture with the reason (the tour lock), and a plain padlock.
    RectTransform* locked = UIKit::Element(scene, "Locked", b, {0.0f, 0.0f}, {width, height});
    // This panel must be created before OtherLock, because UpdateStatus tells the two apart by
    // their child index under Locked.
    Image* tourLock = UIKit::Panel(scene, "TourLock", locked->transform(), {0.0f, 0.0f}, {width, height},
                                   Colors::Hex(0x0B1224, 0.72f), 36);
    tourLock->raycastTarget = false;
    card->lockText = UIKit::Label(scene, "Desc", tourLock->gameObject().transform(), {0.0f, -120.0f},
                                  {260.0f, 150.0f}, "", 38.0f, Colors::white, true);
    RectTransform* shackle =
        UIKit::Element(scene, "Shackle", tourLock->gameObject().transform(), {0.0f, 70.0f}, {80.0f, 80.0f});
    auto* shackleImg = shackle->gameObject().AddComponent<Image>();
    shackleImg->sprite = Shapes::Ring(64, 12);
    shackleImg->raycastTarget = false;
    UIKit::Panel(scene, "LockBody", tourLock->gameObject().transform(), {0.0f, 20.0f}, {110.0f, 80.0f},
                 Colors::white, 14)
        ->raycastTarget = false;
    UIKit::Panel(scene, "OtherLock", locked->transform(), {0.0f, 0.0f}, {width, height},
                 Colors::Hex(0x0B1224, 0.72f), 36)
        ->raycastTarget = false;
    card->lockedGo = &locked->gameObject();

    RectTransform* bottom = UIKit::Element(scene, "Bottom", b, {0.0f, -160.0f}, {width - 30.0f, 76.0f});
    Image* inUse = UIKit::Panel(scene, "InUse", bottom->transform(), {0.0f, 0.0f}, {width - 30.0f, 76.0f},
                                Colors::Hex(0x0B1224, 0.6f), 38);
    inUse->raycastTarget = false;
    UIKit::Label(scene, "Label", inUse->gameObject().transform(), {0.0f, 0.0f}, {width - 30.0f, 76.0f},
                 "IN USE", 38.0f, UIKit::green);
    card->inUseGo = &inUse->gameObject();
    // The button's callback holds the card weakly, so a press that comes after the card is gone
    // does nothing.
    WeakRef<CueCard> self(card);
    card->useBtn = UIKit::TextButton(scene, "UseBtn", bottom->transform(), {0.0f, 0.0f},
                                     {width - 30.0f, 80.0f}, "USE", UIKit::green, [self] {
                                         if (auto* c = self.Get()) c->OnUseBtnClick();
                                     });
    card->bottomGo = &bottom->gameObject();

    RectTransform* tips = UIKit::Element(scene, "Tips", b, {115.0f, 185.0f}, {56.0f, 56.0f});
    auto* tipsImg = tips->gameObject().AddComponent<Image>();
    tipsImg->sprite = Shapes::Circle(64);
    tipsImg->color = UIKit::red;
    tipsImg->raycastTarget = false;
    UIKit::Label(scene, "Mark", tips->transform(), {0.0f, 0.0f}, {56.0f, 56.0f}, "!", 40.0f);
    // Stays hidden until UpdateStatus finds a mark for this skin.
    tips->gameObject().SetActive(false);
    card->tipsTrans = &tips->transform();
    return card;
}
