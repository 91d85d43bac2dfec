/*
 * Builds one row of the reward ladder, fills it from a table entry and switches its look by the
 * current level. Build lays out the parts, Init stores the entry and adds the reward picture, and
 * UpDateStatus compares the stored level with the one passed in, so Init has to come before it.
 * Taps on the picture and on the area around it both end in OnSkinClick, which hands the row and
 * its data to the callback set by the popup.
 */
#include "game/ui/popups/StarEventItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "game/ui/RewardPaoPao.h"
#include "game/ui/RewardSkin.h"
#include "game/ui/RewardSkinSet.h"
#include "game/ui/UIKit.h"

namespace {

constexpr Color dotAhead = Colors::Hex(0x475569);
constexpr Color dotPassed = Colors::Hex(0xFACC15);
constexpr Color bgNormal = Colors::Hex(0x2A3A5E);
constexpr Color bgReceived = Colors::Hex(0x1F5132);
// Shared by Build and the shake, which both need the same resting place.
constexpr glm::vec3 lockHome{275.0f, -65.0f, 0.0f};

}  // namespace

void StarEventItem::Init(const EventRewardData& data, int32_t count) {
    rewardData = data;
    if (levelText) levelText->SetText(data.Level == count ? "Max" : std::to_string(data.Level));
    // The row owns a copy of the reward's picture, at the left of its reward area.
    if (rewardSkin && !picture) {
        if (GameObject* go = RewardSkinSet::MakeSkin(data.RewardId, &rewardSkin->transform(), 140.0f)) {
            picture = go->GetComponent<RewardSkin>();
            go->GetComponent<RectTransform>()->SetAnchoredPosition({-170.0f, 8.0f});
            WeakRef<StarEventItem> self(this);
            picture->SetClick([self] {
                if (auto* s = self.Get()) s->OnSkinClick();
            });
        }
    }
    if (picture) picture->SetNumber(data);
    if (rewardText) {
        std::string text;
        // The text line names at most the first two rewards, separated by two spaces; the callback
        // still receives the full list.
        for (size_t i = 0; i < data.Rewards.size() && i < 2; ++i)
            text += (i ? "  " : "") + RewardPaoPao::Describe(data.Rewards[i]);
        rewardText->SetText(text);
    }
}

// Exactly one of three states results. With level 4, rows 1 to 3 are passed, row 4 is current and
// row 5 onwards is locked.
void StarEventItem::UpDateStatus(int32_t level) {
    const bool passed = rewardData.Level < level;
    const bool current = rewardData.Level == level;
    if (lockGo) lockGo->SetActive(!passed && !current);
    if (gotGo) gotGo->SetActive(passed);
    if (itemBgImage) itemBgImage->color = passed ? bgReceived : bgNormal;
    // The button sits on this object, so hiding it also ends taps on a passed row. The received
    // label hangs on the background instead and stays visible in its place.
    if (rewardSkin) rewardSkin->SetActive(!passed);
    if (pointImage) pointImage->color = passed ? dotPassed : dotAhead;
    if (currentGo) currentGo->SetActive(current);
}

void StarEventItem::OnSkinClick() {
    if (lockGo && lockGo->activeSelf()) {
        Transform& lock = lockGo->transform();
        Tween::KillTarget(&lock);
        // A tap during a shake stops it at some offset. Going back to the resting place first
        // keeps repeated taps from moving the lock further and further away.
        lock.SetLocalPosition(lockHome);
        WeakRef<StarEventItem> self(this);
        Tween::ShakePosition(lock, 0.3f, 5.0f, 20, 90.0f).SetUnscaled().OnComplete([self] {
            if (auto* s = self.Get(); s && s->lockGo) s->lockGo->transform().SetLocalPosition(lockHome);
        });
    }
    // Runs for locked rows as well, so a reward can be looked up before it is reached; without a
    // callback the tap ends here.
    if (paoPaoShowAction) paoPaoShowAction(*this, rewardData);
}

StarEventItem* StarEventItem::Build(Scene& scene, Transform& parent) {
    // At 200 high in steps of 225, neighbouring rows keep 25 units between them.
    RectTransform* row = UIKit::Element(scene, "StarEventItem", parent, {0.0f, 0.0f}, {800.0f, 200.0f});
    auto* item = row->gameObject().AddComponent<StarEventItem>();
    Transform& r = row->transform();
    // The x of -330 matches the popup's vertical line, which puts the dot on it; the ring for the
    // current level shares the same centre.
    RectTransform* dot = UIKit::Element(scene, "Point", r, {-330.0f, 0.0f}, {60.0f, 60.0f});
    item->pointImage = dot->gameObject().AddComponent<Image>();
    item->pointImage->sprite = Shapes::Circle(64);
    item->pointImage->raycastTarget = false;
    RectTransform* ring = UIKit::Element(scene, "Current", r, {-330.0f, 0.0f}, {96.0f, 96.0f});
    auto* ringImg = ring->gameObject().AddComponent<Image>();
    ringImg->sprite = Shapes::Ring(96, 10);
    ringImg->color = UIKit::gold;
    ringImg->raycastTarget = false;
    item->currentGo = &ring->gameObject();
    item->levelText = UIKit::Label(scene, "Level", r, {-220.0f, 0.0f}, {140.0f, 80.0f}, "1", 54.0f);
    item->itemBgImage = UIKit::Panel(scene, "ItemBg", r, {130.0f, 0.0f}, {520.0f, 180.0f}, bgNormal, 36);
    Transform& bg = item->itemBgImage->gameObject().transform();
    RectTransform* skin = UIKit::Element(scene, "Reward", bg, {0.0f, 0.0f}, {500.0f, 160.0f});
    // An invisible image gives the button a surface to hit across the whole reward area, beyond
    // the picture itself.
    auto* hit = skin->gameObject().AddComponent<Image>();
    hit->color = Colors::clear;
    item->rewardText =
        UIKit::Label(scene, "RewardText", skin->transform(), {70.0f, 0.0f}, {340.0f, 80.0f}, "", 38.0f);
    auto* btn = skin->gameObject().AddComponent<Button>();
    btn->targetGraphic = hit;
    UIKit::FingerSized(*hit);
    WeakRef<StarEventItem> self(item);
    btn->onClick.AddListener([self] {
        if (auto* s = self.Get()) s->OnSkinClick();
    });
    item->rewardSkin = &skin->gameObject();
    Text* got =
        UIKit::Label(scene, "Got", bg, {0.0f, 0.0f}, {480.0f, 80.0f}, "\u2714 RECEIVED", 44.0f, UIKit::green);
    item->gotGo = &got->gameObject();
    // The lock sits at the reward's right, at (275, -65) from the row's centre.
    RectTransform* lock = UIKit::Element(scene, "Lock", r, {lockHome.x, lockHome.y}, {70.0f, 70.0f});
    Image* lockBody =
        UIKit::Panel(scene, "Body", lock->transform(), {0.0f, -10.0f}, {60.0f, 44.0f}, Colors::white, 10);
    // The lock overlaps the reward area, so its two images ignore raycasts; otherwise they would
    // take taps meant for the reward button below.
    lockBody->raycastTarget = false;
    RectTransform* shackle =
        UIKit::Element(scene, "Shackle", lock->transform(), {0.0f, 14.0f}, {44.0f, 44.0f});
    auto* shackleImg = shackle->gameObject().AddComponent<Image>();
    shackleImg->sprite = Shapes::Ring(64, 12);
    shackleImg->raycastTarget = false;
    item->lockGo = &lock->gameObject();
    return item;
}
