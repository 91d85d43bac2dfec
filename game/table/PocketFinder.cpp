/*
 * Finds which target balls the white ball can send into one pocket, and picks among them at
 * random. The constructor runs the whole search: each target gets an aim point at the pocket and a
 * ghost ball position, then must pass an angle test and two sphere casts. Survivors go into two
 * parallel lists that the random getters draw from. The lists reflect ball positions at
 * construction, and all finders share one random generator.
 */
#include "game/table/PocketFinder.h"

#include <cmath>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/balls/Billard.h"
#include "game/physics/GamePhysics.h"
#include "game/table/GhostBall.h"
#include "game/table/PocketTrigger.h"

namespace {

std::mt19937& randomSource() {
    // The fixed seed makes runs repeat until SetSeed is called; each draw by any finder advances
    // the same sequence.
    static std::mt19937 source(20240611u);
    return source;
}

int randomIndex(size_t count) {
    // The count must be at least 1, as an empty range is undefined; callers test for empty lists
    // first.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(count) - 1);
    return pick(randomSource());
}

glm::vec3 unitOrZero(const glm::vec3& v, float length) {
    // A near-zero vector gives no direction; the resulting dot product of 0 then rejects the
    // target.
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

bool hitBelongsTo(const RaycastHit& hit, const GameObject& owner) {
    return hit.collider && &hit.collider->gameObject() == &owner;
}

}  // namespace

void PocketFinder::SetSeed(uint32_t seed) { randomSource().seed(seed); }
std::mt19937& PocketFinder::Random() { return randomSource(); }

PocketFinder::PocketFinder(PocketTrigger* pocket, ZELQ::Billard* white, std::vector<ZELQ::Billard*> targets)
    : pocket(pocket), white(white), targets(std::move(targets)) {
    colorLst = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};
    Weights = 0.0f;
    // Must come last, since the search reads the members and adds to Weights.
    calculateShootList();
}

void PocketFinder::calculateShootList() {
    canShootLst.clear();
    canShootTargetLst.clear();
    if (!pocket || !white) return;
    const float R = ZELQ::GamePhysics::R();
    const glm::vec3 p = pocket->position(), f = pocket->foward(), w = white->transform().position();
    const float rho = pocket->Radius();
    for (ZELQ::Billard* target : targets) {
        if (!target) continue;
        const glm::vec3 t = target->transform().position();
        // The aim point: the pocket's mouth, or just past a target already at the pocket.
        glm::vec3 a = p - f * rho;
        const float o = glm::length(p - t);
        if (o <= rho) a = t + f * R * 0.5f;
        if (o <= rho + R) a = t + ((p - t) / o) * R * 0.5f;
        const float m = glm::length(t - a);
        const glm::vec3 n = unitOrZero(t - a, m);
        // n points from the aim point back to the target, so the ball leaves along -n and the
        // ghost ball sits two radii out along n.
        const glm::vec3 g = GhostBall(t, -n);
        const float A = glm::length(w - g);
        const glm::vec3 u = unitOrZero(w - g, A);
        // Cosine of the cut angle: 1 is a straight shot, and at 0 or below the white ball is on
        // the wrong side to strike it.
        const float c = glm::dot(n, u);
        if (c <= 0.0f) continue;
        if (Log::IsEnabled()) Log::Info("normalDot: {}", c);

        bool targetClear = m <= R;
        if (!targetClear) {
            RaycastHit hit;
            // The thin sphere, a quarter of the ball's radius, tests the middle of the path. The
            // first thing hit must be this pocket; hitting nothing also counts as blocked.
            targetClear = Physics::SphereCast(t, 0.25f * R, -n, hit, m, ~(1 << SurfaceLayer),
                                              QueryTriggerInteraction::Collide) &&
                          hitBelongsTo(hit, pocket->gameObject());
        }
        if (!targetClear) continue;
        RaycastHit hit;
        // Cast at full ball size, with one radius of reach beyond the ghost position so the target
        // itself is met. Another ball met first rules the shot out.
        const bool cueClear =
            Physics::SphereCast(w, R, -u, hit, A + R, ~((1 << PocketLayer) | (1 << SurfaceLayer)),
                                QueryTriggerInteraction::Collide) &&
            hitBelongsTo(hit, target->gameObject());
        if (!cueClear) continue;
        canShootLst.push_back(target);
        // Pushed together with the ball, so the same index in both lists means the same shot; -u
        // is the white ball's direction.
        canShootTargetLst.push_back(-u);
        Weights += c;
    }
}

ZELQ::Billard* PocketFinder::GetRandomTargetBillard() const {
    if (canShootLst.empty()) return nullptr;
    return canShootLst[randomIndex(canShootLst.size())];
}

glm::vec3 PocketFinder::GetRandomTarget() const {
    if (canShootTargetLst.empty()) return glm::vec3(0.0f);
    return canShootTargetLst[randomIndex(canShootTargetLst.size())];
}

glm::vec3 PocketFinder::GetRandomTargetByDistance(float minDis, float maxDis) const {
    if (canShootLst.empty() || !white) return glm::vec3(0.0f);
    const glm::vec3 t = canShootLst[randomIndex(canShootLst.size())]->transform().position();
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    glm::vec2 k;
    // Redraws until the point lies in the unit circle, which spreads points evenly over the disc.
    do {
        k = {unit(randomSource()), unit(randomSource())};
    } while (glm::dot(k, k) > 1.0f);
    // The limits may come in either order; the distribution needs the smaller first.
    std::uniform_real_distribution<float> span(std::min(minDis, maxDis), std::max(minDis, maxDis));
    const float d = minDis == maxDis ? minDis : span(randomSource());
    const glm::vec3 w = white->transform().position();
    // An offset from the white ball, not a unit direction: target x 1, white x 0, k.x 0.5 and d
    // 0.2 give x 1.1.
    return {t.x + k.x * d - w.x, t.y - w.y, t.z + k.y * d - w.z};
}
