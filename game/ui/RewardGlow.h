// The turning light behind a presented reward: soft rays round a warm glow. Its animator's state
// "Reward" turns and breathes it for as long as the reward is shown.
#pragma once

class Animator;
class Scene;
class Transform;

class RewardGlow {
public:
    static constexpr const char* RewardState = "Reward";
    /// The glow, `size` units across, under `parent`; answers its animator.
    static Animator* Build(Scene& scene, Transform& parent, float size);
};
