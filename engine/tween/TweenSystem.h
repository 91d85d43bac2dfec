// Advances every running tween once per frame, after Update and the routines. The Application owns
// one, makes it current and registers it; it kills the tweens of objects the scene destroys.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/FrameSystem.h"

class GameObject;
class Scene;
namespace detail {
class TweenCore;
}

class TweenSystem : public FrameSystem {
public:
    /// Watches `scene` for destroyed objects when given.
    explicit TweenSystem(Scene* scene = nullptr);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    /// The system new tweens join (the running Application's).
    static TweenSystem& Current();
    static void SetCurrent(TweenSystem* system);

    /// `dt`: scaled seconds of this frame; unscaled tweens read the real frame time.
    void Update(float dt) override;

    void Add(std::shared_ptr<detail::TweenCore> tween);
    /// Takes a fresh tween out of the running list (it is going into a sequence).
    bool Detach(const std::shared_ptr<detail::TweenCore>& tween);
    int KillTarget(const void* target, bool complete);
    bool IsTweening(const void* target) const;
    void KillAll();
    /// Tweens and sequences running at top level.
    size_t ActiveCount() const;
    /// The tweens running at top level now, to tell them apart from those started later.
    std::vector<std::weak_ptr<detail::TweenCore>> Running() const;
    /// Kills every top-level tween that is not in `before`; none of them completes.
    void KillStartedSince(const std::vector<std::weak_ptr<detail::TweenCore>>& before);

private:
    void ObjectDestroyed(GameObject& object);
    std::vector<std::shared_ptr<detail::TweenCore>> tweens;
    Scene* watched = nullptr;
    int listener = 0;
    static inline TweenSystem* current = nullptr;
};
