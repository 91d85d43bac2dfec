/*
 * Tests points against the polygon of the path's nodes and finds where a point outside can be put
 * back. Contains counts edge crossings; ClosestPoint scans the edges for the nearest point and its
 * normal, then hands both to GetFixedPosition, which casts a ray to keep the spot clear of
 * cushions and pockets.
 */
#include "game/table/TableBounds.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/physics/GamePhysics.h"
#include "game/table/PocketTrigger.h"
#include "game/table/TableTemplate.h"

// Counts the edges crossed by a ray from the point towards +x; an odd count means inside.
bool TableBounds::Contains(const glm::vec3& pt) const {
    if (!bezierPath) return false;
    const auto& nodes = bezierPath->PathNodes;
    const size_t n = nodes.size();
    int count = 0;
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3& a = nodes[i]->Position;
        const glm::vec3& b = nodes[(i + 1) % n]->Position;
        // Curves meet in a repeated node: that is no edge at all, and taken as a horizontal one
        // it would put every point level with the join outside.
        if (a.x == b.x && a.z == b.z) continue;
        if (a.z != b.z) {
            // The range is half open, so a corner shared by two edges counts once: at z = 1, an
            // edge from 0 to 1 is skipped and one from 1 to 2 is counted.
            if (!(std::min(a.z, b.z) <= pt.z && pt.z < std::max(a.z, b.z))) continue;
            double x = (static_cast<double>(pt.z) - a.z) * (static_cast<double>(b.x) - a.x) /
                           (static_cast<double>(b.z) - a.z) +
                       a.x;
            if (x == static_cast<double>(pt.x)) return false;
            if (x > pt.x) ++count;
        } else if (pt.z == a.z) {
            return false;
        }
    }
    return count % 2 == 1;
}

BoundHit TableBounds::ClosestPoint(const glm::vec3& pt) const {
    const glm::vec3 q(pt.x, 0.0f, pt.z);
    BoundHit best;
    best.point = q;
    // Without a path or nodes the distance stays infinite and the point is the query itself.
    best.distance = std::numeric_limits<float>::infinity();
    if (bezierPath) {
        const auto& nodes = bezierPath->PathNodes;
        const size_t n = nodes.size();
        for (size_t i = 0; i < n; ++i) {
            const glm::vec3& p1 = nodes[i]->Position;
            const glm::vec3& p2 = nodes[(i + 1) % n]->Position;
            glm::vec3 d = p2 - p1;
            const float len = glm::length(d);
            // A near-zero edge gets a zero direction, so its first node is the candidate and no
            // division by zero occurs.
            d = len > 1e-5f ? d / len : glm::vec3(0.0f);
            const float o = glm::dot(q - p1, d);
            const glm::vec3 candidate = o <= 0.0f ? p1 : (o >= len ? p2 : p1 + d * o);
            const float dist = glm::length(candidate - q);
            // On a tie the earlier edge keeps its normal, which matters at corners.
            if (dist < best.distance) {
                best.distance = dist;
                best.point = candidate;
                glm::vec3 nrm = glm::cross(d, glm::vec3(0, 1, 0));
                float nl = glm::length(nrm);
                best.normal = nl > 0.0f ? nrm / nl : glm::vec3(0.0f);
            }
        }
    }
    best.fixed_pos = GetFixedPosition(best.point, best.normal);
    return best;
}

glm::vec3 TableBounds::GetFixedPosition(const glm::vec3& pos, const glm::vec3& dir) const {
    const float len = glm::length(dir);
    if (!(len > 1e-6f)) return pos;
    RaycastHit hit;
    const int mask = (1 << TableTemplate::PocketLayer) | (1 << TableTemplate::CushionLayer);
    // Collide lets the ray report trigger colliders as well as solid ones.
    if (!Physics::Raycast(pos, dir / len, hit, 2.0f, mask, QueryTriggerInteraction::Collide)) return pos;
    const float R = ZELQ::GamePhysics::R();
    // A pocket's sphere is soft: stop just short of it; a cushion keeps a ball's radius away.
    if (hit.collider && hit.collider->gameObject().GetComponent<PocketTrigger>())
        return hit.point - dir * R * 0.2f;
    // The ray uses the normalised direction but the pull-back uses dir as given, so it equals a
    // ball's radius for a unit dir, as the edge normals from ClosestPoint are.
    return hit.point - dir * R;
}
