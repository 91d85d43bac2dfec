/*
 * Builds a gift box out of simple shapes and runs it through its states. Build makes the parts,
 * one hidden picture per item id and the two animation clips; after that, Prepare resets the box,
 * Idle or Open plays a clip, and PickItems readies the pictures that BoxItemLayout::Spread can
 * send out. The box is reused, so Prepare has to undo whatever an earlier opening left behind:
 * running tweens, the tipped lid, the light and the spread items. Tweens are found again by their
 * target transform, which is why the clips set one.
 */
#include "game/ui/GiftBox.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleBurst.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shapes.h"
#include "game/ui/RewardSkin.h"
#include "game/ui/RewardSkinSet.h"
#include "game/ui/UIKit.h"

namespace {

// The item positions are in screen units around a box shown at scale 2: the holder halves them.
constexpr float holderScale = 0.5f;

// The item ids a box can hold: coins, lives, double stars, the props, a cue.
constexpr int32_t itemIds[] = {0, 1, 2, 100, 101, 102, 1000};

}  // namespace

void GiftBox::Prepare(int32_t kind) {
    // The animator stops first and the sway tween is killed next; only then does the upright angle
    // written below stay put.
    if (boxAnimator) boxAnimator->Stop();
    Tween::KillTarget(&transform());
    transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    if (light) {
        Tween::KillTarget(light);
        light->gameObject().SetActive(false);
    }
    if (boxTopImage) boxTopImage->color = RewardSkinSet::BoxTopColor(kind);
    if (boxBodyImage) boxBodyImage->color = RewardSkinSet::BoxBodyColor(kind);
    if (lid) {
        Tween::KillTarget(lid);
        // Open leaves the lid moved and turned by -28 degrees, so position and angle both go back
        // to zero.
        if (auto* r = lid->gameObject().GetComponent<RectTransform>()) r->SetAnchoredPosition({0.0f, 0.0f});
        lid->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        lid->gameObject().SetActive(true);
    }
    if (rewardParent && boxBodyImage) {
        // The holder returns to the body with its own offset and scale, wherever it was hung in
        // the meantime.
        rewardParent->SetParent(&boxBodyImage->transform(), false);
        rewardParent->SetLocalPosition({0.0f, 0.0f, 0.0f});
        rewardParent->SetLocalScale(glm::vec3(holderScale));
    }
    for (RewardSkin* item : boxRewardSkins) {
        // Ends the endless bob that a spread item keeps running; otherwise it would go on moving
        // the item inside the closed box.
        Tween::KillTarget(&item->transform());
        item->transform().SetParent(rewardParent, false);
        item->gameObject().SetActive(false);
    }
    gameObject().SetActive(true);
}

void GiftBox::Open() {
    if (boxAnimator) boxAnimator->Play(OpenState);
}

void GiftBox::Idle() {
    if (boxAnimator) boxAnimator->Play(IdleState);
}

RewardSkin* GiftBox::Item(int32_t id) const {
    // Ids from 1000 up share one picture: 1003 is looked up as 1000. Lower ids must match exactly,
    // so 3 finds nothing.
    const int32_t look = id >= 1000 ? 1000 : id;
    for (RewardSkin* item : boxRewardSkins)
        if (item->Id == look) return item;
    return nullptr;
}

// The result keeps the order of the rewards, and that order decides which place each item gets
// when spread. It can be shorter than the input, or empty, when ids have no picture. Two rewards
// with the same look resolve to the same picture, which then shows the later number.
std::vector<RewardSkin*> GiftBox::PickItems(const std::vector<GameRewardData>& rewards) {
    std::vector<RewardSkin*> picked;
    for (const GameRewardData& reward : rewards) {
        RewardSkin* item = Item(reward.Id);
        if (!item) continue;
        item->SetNumber(reward.Number);
        // Stops any earlier flight or bob before the position and scale are reset, or the tween
        // would write over them.
        Tween::KillTarget(&item->transform());
        item->transform().SetParent(rewardParent, false);
        item->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        item->transform().SetLocalScale(glm::vec3(1.0f));
        // Stays hidden at the centre until Spread switches it on and grows it from 1 to 2.5.
        item->gameObject().SetActive(false);
        picked.push_back(item);
    }
    return picked;
}

GiftBox* GiftBox::Build(Scene& scene, Transform& parent) {
    RectTransform* root = UIKit::Element(scene, "GiftBox", parent, {0.0f, 0.0f}, {220.0f, 200.0f});
    auto* box = root->gameObject().AddComponent<GiftBox>();
    Transform& r = root->transform();
    // Child 0: the light of the open box, a warm glow that grows out of it.
    Image* glow = UIKit::Picture(scene, "Light", r, {0.0f, 60.0f}, {420.0f, 420.0f},
                                 Colors::Hex(0xFFF3B0, 0.9f), ParticleBurst::SoftDot());
    box->light = &glow->transform();
    Image* body = UIKit::Picture(scene, "Body", r, {0.0f, -30.0f}, {190.0f, 140.0f}, Colors::white,
                                 Shapes::RoundedRect(18));
    box->boxBodyImage = body;
    UIKit::Picture(scene, "Ribbon", body->transform(), {0.0f, 0.0f}, {34.0f, 140.0f}, Colors::Hex(0xFDE68A),
                   nullptr);
    // The items ride inside the body; spread at 2.5 from a box at scale 2 they come out at 1.4
    // times a standard picture.
    RectTransform* items = UIKit::Element(scene, "Rewards", body->transform(), {0.0f, 0.0f}, {10.0f, 10.0f});
    items->transform().SetLocalScale(glm::vec3(holderScale));
    box->rewardParent = &items->transform();
    for (int32_t id : itemIds) {
        // The 0.56 yields the 1.4 above: 0.56 x 2.5 (spread) x 0.5 (holder) x 2 (box) = 1.4.
        GameObject* go = RewardSkinSet::MakeSkin(id, &items->transform(), RewardSkinSet::size * 0.56f);
        go->SetActive(false);
        box->boxRewardSkins.push_back(go->GetComponent<RewardSkin>());
    }
    // The lid sits on the body's top edge: anchored (0, 0) is closed.
    RectTransform* lidHolder = UIKit::Element(scene, "LidHolder", r, {0.0f, 48.0f}, {10.0f, 10.0f});
    // The holder carries the offset from the box, so the lid's own position can be plain zero when
    // closed and Prepare needs no layout numbers.
    RectTransform* lidRect =
        UIKit::Element(scene, "Top", lidHolder->transform(), {0.0f, 0.0f}, {220.0f, 56.0f});
    auto* top = lidRect->gameObject().AddComponent<Image>();
    top->sprite = Shapes::RoundedRect(16);
    top->type = Image::Type::Sliced;
    // The lid is only a picture and must not catch taps.
    top->raycastTarget = false;
    box->boxTopImage = top;
    UIKit::Picture(scene, "Ribbon", lidRect->transform(), {0.0f, 0.0f}, {34.0f, 56.0f}, Colors::Hex(0xFDE68A),
                   nullptr);
    UIKit::Picture(scene, "BowL", lidRect->transform(), {-26.0f, 44.0f}, {50.0f, 40.0f},
                   Colors::Hex(0xFDE68A), Shapes::Circle(64));
    UIKit::Picture(scene, "BowR", lidRect->transform(), {26.0f, 44.0f}, {50.0f, 40.0f}, Colors::Hex(0xFDE68A),
                   Shapes::Circle(64));
    box->lid = &lidRect->transform();

    auto* animator = root->gameObject().AddComponent<Animator>();
    AnimationClip idle{GiftBox::IdleState};
    idle.loop = true;
    idle.Add(0.0f, [](GameObject& go) {
        // The angle is written directly: read back, -4 degrees is 356, and a tween between the
        // two read-back values would swing the long way round.
        Transform* t = &go.transform();
        // Two yoyo loops of 0.6 s go from -4 to 4 and back, so a round lasts 1.2 s and ends at the
        // angle where the looping clip begins again.
        return Tween::Value(-4.0f, 4.0f, 0.6f,
                            [t](float a) {
                                t->SetLocalEulerAngles({0.0f, 0.0f, a});
                            })
            .SetEase(Ease::InOutSine)
            .SetLoops(2, LoopType::Yoyo)
            .SetTarget(t);
    });
    animator->AddClip(idle);
    AnimationClip open{GiftBox::OpenState};
    Transform* lidT = box->lid;
    Transform* lightT = box->light;
    // Only the move is returned to the clip; the turn runs beside it for the same 0.45 s. Its
    // target is what lets Prepare stop it through KillTarget on the lid.
    open.Add(0.0f, [lidT](GameObject&) {
        // The lid tips off to the box's lower right and lies there, clear of the items above.
        Tween::Value(0.0f, -28.0f, 0.45f,
                     [lidT](float a) {
                         lidT->SetLocalEulerAngles({0.0f, 0.0f, a});
                     })
            .SetEase(Ease::OutQuad)
            .SetTarget(lidT);
        return Tween::LocalMove(*lidT, {175.0f, -95.0f, 0.0f}, 0.45f).SetEase(Ease::OutBounce);
    });
    open.Add(0.1f, [lightT](GameObject&) {
        lightT->gameObject().SetActive(true);
        // Set before the tween is made so that each opening grows the light from 0.2, not from the
        // full size the last one left.
        lightT->SetLocalScale(glm::vec3(0.2f));
        return Tween::Scale(*lightT, 1.0f, 0.4f).SetEase(Ease::OutBack);
    });
    // The lid is down at 0.45 s and the light full at 0.1 + 0.4 = 0.5 s, which leaves 0.3 s of
    // stillness before the clip ends.
    open.length = 0.8f;
    animator->AddClip(open);
    box->boxAnimator = animator;
    return box;
}
