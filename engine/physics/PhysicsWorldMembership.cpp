/*
 * Takes a snapshot of the world's colliders, bodies, serials and contact pairs, and later puts it
 * back. The lists hold pointers, so a restore brings back order and bookkeeping, not destroyed
 * objects.
 */
#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

PhysicsWorld::Membership PhysicsWorld::SaveMembership() const {
    Membership m;
    m.colliders = colliders;
    for (const Collider* c : colliders) m.serials.push_back(c->serial);
    m.bodies = bodies;
    m.nextSerial = nextSerial;
    m.contactPairs = contactPairs;
    m.triggerPairs = triggerPairs;
    return m;
}

bool PhysicsWorld::RestoreMembership(const Membership& saved) {
    // Both lists arrive by value, so sorting them to ignore order leaves the real ones alone.
    auto same = [](auto now, auto was) {
        if (now.size() != was.size()) return false;
        std::sort(now.begin(), now.end());
        std::sort(was.begin(), was.end());
        return now == was;
    };
    // Checked before the first write: a refused restore changes nothing.
    if (!same(colliders, saved.colliders) || !same(bodies, saved.bodies)) return false;
    colliders = saved.colliders;
    // serials[i] belongs to saved.colliders[i], so the saved order must be in place first.
    for (size_t i = 0; i < colliders.size(); ++i) colliders[i]->serial = saved.serials[i];
    bodies = saved.bodies;
    nextSerial = saved.nextSerial;
    contactPairs = saved.contactPairs;
    triggerPairs = saved.triggerPairs;
    // The cached shapes follow the collider order: they are built again at the next step.
    linksDirty = true;
    shapesDirty = true;
    spheresMoved = true;
    return true;
}
