// Queries and layer settings over the current physics world (the running application's). The
// game asks through here: ray and sphere casts, overlaps, and which layers collide.
#pragma once

#include <glm/glm.hpp>
#include <limits>
#include <vector>

#include "engine/physics/RaycastHit.h"

class Collider;
class PhysicsWorld;

class Physics {
public:
    static constexpr int AllLayers = ~0;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    /// First collider on `layerMask` met by the ray within `maxDistance` metres. A sphere that
    /// holds the origin is not met; a mesh triangle through the origin is met at distance 0.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// First collider met by a sphere of `radius` metres swept from `origin` along `direction`.
    /// Spheres it overlaps at the start are not met (so a ball may cast from its own centre); a
    /// mesh it overlaps at the start is met at distance 0 when the sweep moves further into it.
    static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Every collider on `layerMask` that a sphere at `center` overlaps, in the world's order.
    static std::vector<Collider*> OverlapSphere(
        const glm::vec3& center, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Layers 0-31. Ignored pairs neither stop each other nor report contacts or triggers.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    /// Whether queries with QueryTriggerInteraction::UseGlobal meet triggers (true by default).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);

    static PhysicsWorld& world();
};
