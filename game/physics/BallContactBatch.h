// Ball-ball contacts of one physics step, answered together. The world reports a step's contacts
// one pair after another; answering each at once lets the pair reported first (the balls made
// first) take the moving ball's speed, so a ball driven exactly between two mirror-placed balls
// would send them off unequally, and racks would break by creation order. Here the contacts are
// gathered while the reports come in (BillardPhysics queues them) and answered when the world is
// done with them: contacts that share a ball form a group, the pairwise rule (CollisionBall) runs
// over the group in every order (or forwards and backwards for a large group) and each ball takes
// the mean of the results. Mirror layouts then give mirror results; and as no order adds energy,
// neither does their mean.
#pragma once

#include <glm/glm.hpp>

class PhysicsWorld;

namespace ZELQ {

class BillardPhysics;

class BallContactBatch {
public:
    /// Queues the contact of `a` and `b`, `normal` pointing from `b` towards `a`. A pair already
    /// queued this step (the other ball's report of it) is kept once.
    static void Add(BillardPhysics& a, BillardPhysics& b, const glm::vec3& normal);
    /// Answers every queued contact; the world calls it after each step's contact reports.
    static void Answer();
    /// Makes `world` answer the queue after its contact reports; asking again for the world
    /// watched last adds nothing.
    static void Watch(PhysicsWorld& world);
    /// Groups up to this many contacts are answered in every order.
    static constexpr int AllOrdersUpTo = 4;
};

}  // namespace ZELQ
