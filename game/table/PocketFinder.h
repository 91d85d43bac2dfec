// Which target balls can be potted into one pocket with a straight shot from where the cue ball
// lies, judged by ghost-ball geometry and cleared by sphere casts: the target's way to the pocket
// and the cue ball's way to the ghost point. The rules build one finder per pocket, keep the one
// with the greatest weight and ask it for a target or an aiming direction.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <random>
#include <vector>

namespace ZELQ {
class Billard;
}
class PocketTrigger;

class PocketFinder {
public:
    /// Layer of the pocket trigger spheres, left out of the cue ball's cast.
    static constexpr int PocketLayer = 9;
    /// Layer of the playing surface: it lies in the plane of the ball centres and never stops a
    /// ball, so neither cast may meet it.
    static constexpr int SurfaceLayer = 11;

    PocketTrigger* pocket = nullptr;
    ZELQ::Billard* white = nullptr;
    std::vector<ZELQ::Billard*> targets;
    /// Shootable targets, in the order of `targets`.
    std::vector<ZELQ::Billard*> canShootLst;
    /// For each shootable target, the unit direction from the cue ball to its ghost point.
    std::vector<glm::vec3> canShootTargetLst;
    /// Sum of the cut-angle cosines of the shootable targets; 0 when none.
    float Weights = 0.0f;
    /// Debug line colours by pocket id.
    std::vector<glm::vec4> colorLst;

    /// Judges every target at once.
    PocketFinder(PocketTrigger* pocket, ZELQ::Billard* white, std::vector<ZELQ::Billard*> targets);

    int CanShootNumber() const { return static_cast<int>(canShootLst.size()); }
    int CantShootNumber() const { return static_cast<int>(targets.size()) - CanShootNumber(); }
    /// A uniformly chosen shootable target; none when there is none.
    ZELQ::Billard* GetRandomTargetBillard() const;
    /// A uniformly chosen aiming direction; zero when there is none.
    glm::vec3 GetRandomTarget() const;
    /// From the cue ball to a random point within `minDis`..`maxDis` of a random shootable
    /// target (not normalized); zero when there is none.
    glm::vec3 GetRandomTargetByDistance(float minDis, float maxDis) const;

    /// Seeds the finders' shared random source (tests and replays).
    static void SetSeed(uint32_t seed);
    /// The shared source itself (GameRandom saves and restores it).
    static std::mt19937& Random();

private:
    void calculateShootList();
};
