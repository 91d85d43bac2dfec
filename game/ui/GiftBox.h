// The big gift box that the shop's and the home screen's reward presentations open: a body and a
// lid in the colours of its kind, a light that shines out when it opens, and one item picture per
// reward id waiting inside. Its animator has the states "GiftBoxIdle" (a slow sway) and
// "GiftBoxOpen" (the lid flies off, the light comes up).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "game/progress/EventRewardData.h"

class Animator;
class Image;
class RectTransform;
class RewardSkin;
class Scene;
class Transform;

class GiftBox : public Component {
public:
    static constexpr const char* IdleState = "GiftBoxIdle";
    static constexpr const char* OpenState = "GiftBoxOpen";

    Animator* boxAnimator = nullptr;
    /// Child 0 of the box: the light of the open box.
    Transform* light = nullptr;
    Image* boxTopImage = nullptr;
    Image* boxBodyImage = nullptr;
    /// The lid; closed at anchored (0, 0).
    Transform* lid = nullptr;
    /// Holder of the item pictures, under the body.
    Transform* rewardParent = nullptr;
    /// One item picture per reward id.
    std::vector<RewardSkin*> boxRewardSkins;

    /// The closed box of kind `kind`: the idle state at its start and stopped, the light hidden,
    /// the lid closed and shown, every item hidden inside; the box shown.
    void Prepare(int32_t kind);
    /// The lid flies off and the light comes up.
    void Open();
    /// The slow sway of a closed box.
    void Idle();
    /// The item picture of reward id `id`, or null.
    RewardSkin* Item(int32_t id) const;
    /// For each reward in order, its picture showing its amount at the box's centre and scale 1
    /// (hidden until spread); rewards without a picture are left out.
    std::vector<RewardSkin*> PickItems(const std::vector<GameRewardData>& rewards);

    /// A box 200 units wide under `parent`; its items are drawn for a box at scale 2.
    static GiftBox* Build(Scene& scene, Transform& parent);
};
