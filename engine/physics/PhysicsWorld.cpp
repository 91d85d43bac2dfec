#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Sweep.h"
#include "engine/physics/TriangleGrid.h"

namespace {

using glm::dvec3;

// Sweeps stop this far inside contact, so a body stopped at a wall or a ball always reports as
// touching (separation < 0) and the game's "still touching" checks hold despite rounding.
constexpr double kSkin = 2e-6;
// Overlaps deeper than this (from teleports and placement) are pushed apart back to the skin.
constexpr double kSlop = 1e-5;
constexpr double kNever = std::numeric_limits<double>::infinity();
// Broad-phase boxes are widened by this much so that rounding never drops a pair the exact test
// would keep.
constexpr double kBoxSlack = 1e-9;

uint64_t Key(uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; }

enum class Role : uint8_t { Static, Moving, Sleeping, Kinematic };

Role RoleOf(const Rigidbody* body) {
    if (!body) return Role::Static;
    if (body->isKinematic()) return Role::Kinematic;
    return body->IsSleeping() ? Role::Sleeping : Role::Moving;
}

bool Blocks(Role r) { return r != Role::Kinematic; }

// The components a report for `c` goes to, taken before any of them runs (a handler may add or
// remove components). Filled into `out`, which keeps its storage from report to report.
void Receivers(Collider* c, std::vector<Component*>& out) {
    Rigidbody* body = c->attachedRigidbody();
    GameObject& go = body ? body->gameObject() : c->gameObject();
    out.clear();
    for (auto& comp : go.Components())
        if (!comp->IsDestroyed()) out.push_back(comp.get());
}

}  // namespace

struct PhysicsWorld::Shape {
    Collider* collider;
    const MeshCollider* mesh;  // null for a sphere
    const TriangleGrid* grid;  // the mesh's triangles this step
    // The collider's object and transform, which never change: read each step without a call.
    const GameObject* object;
    const Transform* tf;
    Rigidbody* body;
    dvec3 center;
    double radius;
    int layer;
    Role role;
    bool trigger;
    bool rangeStale;  // the centre or radius changed since its x-sorted range was computed
    size_t range;     // place in the x-sorted list, for a sphere
    bool obstacle;    // in the kept obstacle lists
    int mover;        // index into movers, or -1
    // What the centre and radius were computed from; while these hold they are kept.
    uint64_t poseStamp;
    glm::vec3 localCenter;
    float localRadius;
};

// What the first-contact search needs of a shape that stands still this step, side by side.
struct PhysicsWorld::Obstacle {
    dvec3 center;
    double pad;  // radius widened by the box slack
    double radius;
    const Rigidbody* body;
    int layer;
    const TriangleGrid* grid;  // null for a sphere
};

struct PhysicsWorld::Box {
    double lo, hi;  // along x
    size_t index;   // mover
};

// A sphere in the x-sorted list: its ranges along x and z widened by the contact offset, and what
// the pair passes need to know of it without looking at the shape.
struct PhysicsWorld::SphereRange {
    double lo, hi;    // along x
    double zlo, zhi;  // along z
    size_t index;     // shape
    bool moving;      // a moving sphere that is no trigger: it looks for contacts
    bool trigger;
};

struct PhysicsWorld::PairEvent {
    size_t i, j;  // movers, i < j
    double time;  // fraction of the step, or never
    bool live;
};

struct PhysicsWorld::Mover {
    Rigidbody* body;
    int shape;     // the swept sphere, or -1
    dvec3 lo, hi;  // box swept by the sphere
    dvec3 start;   // sphere centre at the start of the step
    dvec3 d;       // displacement over the whole step
    double stop;   // fraction of the step actually moved
    double firstStatic;
    bool active;
};

PhysicsWorld::PhysicsWorld() {
    for (uint32_t& m : layerMasks) m = ~0u;
}

PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : colliders) {
        c->world = nullptr;
        c->body = nullptr;
    }
    for (Rigidbody* b : bodies) {
        b->world = nullptr;
        b->sweepSphere = nullptr;
    }
    if (current == this) current = nullptr;
}

PhysicsWorld& PhysicsWorld::Current() {
    if (!current) {
        static PhysicsWorld spare;
        current = &spare;
    }
    return *current;
}

void PhysicsWorld::MakeCurrent() { current = this; }

// ---- membership --------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider* collider) {
    if (!collider || collider->world == this) return;
    if (collider->world) collider->world->Remove(collider);
    collider->world = this;
    collider->serial = nextSerial++;
    colliders.push_back(collider);
    linksDirty = true;
    shapesDirty = true;
}

void PhysicsWorld::Remove(Collider* collider) {
    if (!collider || collider->world != this) return;
    colliders.erase(std::remove(colliders.begin(), colliders.end(), collider), colliders.end());
    auto touches = [collider](const Pair& p) { return p.a == collider || p.b == collider; };
    contactPairs.erase(std::remove_if(contactPairs.begin(), contactPairs.end(),
                                      [&](const ContactPair& c) { return touches(c.pair); }),
                       contactPairs.end());
    triggerPairs.erase(std::remove_if(triggerPairs.begin(), triggerPairs.end(), touches), triggerPairs.end());
    collider->world = nullptr;
    collider->body = nullptr;
    linksDirty = true;
    shapesDirty = true;
}

void PhysicsWorld::Add(Rigidbody* body) {
    if (!body || body->world == this) return;
    if (body->world) body->world->Remove(body);
    body->world = this;
    bodies.push_back(body);
    linksDirty = true;
}

void PhysicsWorld::Remove(Rigidbody* body) {
    if (!body || body->world != this) return;
    bodies.erase(std::remove(bodies.begin(), bodies.end(), body), bodies.end());
    body->world = nullptr;
    body->sweepSphere = nullptr;
    linksDirty = true;
}

void PhysicsWorld::RelinkBodies() const {
    linksDirty = false;
    obstaclesStale = true;
    rolesStale = true;
    for (Rigidbody* b : bodies) b->sweepSphere = nullptr;
    for (Collider* c : colliders) {
        Rigidbody* b = c->gameObject().GetComponentInParent<Rigidbody>();
        c->body = (b && b->world == this) ? b : nullptr;
        if (c->body && !c->body->sweepSphere && c->shape() == Collider::Shape::Sphere && !c->isTrigger())
            c->body->sweepSphere = static_cast<SphereCollider*>(c);
    }
}

// ---- layers ------------------------------------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Log::Error("IgnoreLayerCollision: layers must be 0 to 31, got {} and {}", layer1, layer2);
        return;
    }
    uint32_t b1 = 1u << layer1, b2 = 1u << layer2;
    if (ignore) {
        layerMasks[layer1] &= ~b2;
        layerMasks[layer2] &= ~b1;
    } else {
        layerMasks[layer1] |= b2;
        layerMasks[layer2] |= b1;
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    return !LayersCollide(layer1, layer2);
}

// ---- the step ----------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    ++steps;
    if (linksDirty) RelinkBodies();
    simpleMoves = !movingMesh;
    Integrate(dt);
    RefreshCenters();
    FindContacts(foundContacts);
    if (!foundContacts.empty()) Separate(foundContacts);
    // Every shape is up to date now, unless a move carried one the world did not refresh; the
    // handlers below may move more.
    poseSeen = simpleMoves && !movingMesh ? Transform::PoseClock() : 0;
    FindTriggers(foundTriggers);
    DispatchContacts(foundContacts);
    // Copied (a listener may remove itself) into storage kept from step to step.
    if (!contactsDone.empty()) {
        contactsDoneNow.assign(contactsDone.begin(), contactsDone.end());
        for (auto& [handle, listener] : contactsDoneNow) listener();
    }
    DispatchTriggers(foundTriggers);
}

int PhysicsWorld::AddContactsDoneListener(std::function<void()> listener) {
    contactsDone.emplace_back(nextListener, std::move(listener));
    return nextListener++;
}

void PhysicsWorld::RemoveContactsDoneListener(int handle) {
    contactsDone.erase(std::remove_if(contactsDone.begin(), contactsDone.end(),
                                      [handle](const auto& l) { return l.first == handle; }),
                       contactsDone.end());
}

// Most spheres stand still from step to step: the check is inline, the work is not.
inline void PhysicsWorld::RefreshSphere(Shape& s) {
    auto* sphere = static_cast<const SphereCollider*>(s.collider);
    uint64_t stamp = s.tf->poseStamp();
    if (stamp == s.poseStamp && sphere->center() == s.localCenter && sphere->radius() == s.localRadius)
        return;
    RecomputeSphere(s, stamp);
}

void PhysicsWorld::RecomputeSphere(Shape& s, uint64_t stamp) {
    auto* sphere = static_cast<const SphereCollider*>(s.collider);
    s.center = dvec3(sphere->worldCenter());
    s.radius = sphere->worldRadius();
    if (!s.rangeStale) staleRanges.push_back(static_cast<size_t>(&s - shapes.data()));
    s.rangeStale = true;
    spheresMoved = true;
    if (s.obstacle) obstaclesStale = true;
    s.poseStamp = stamp;
    s.localCenter = sphere->center();
    s.localRadius = sphere->radius();
}

// The shapes live from step to step and are read again only where something changed: roles when
// a body or collider tells of a change, poses when some transform changed since the world last
// brought them all up to date. A sphere whose pose and size did not change keeps its centre, so
// what stands still costs nothing.
void PhysicsWorld::TakeSnapshot() {
    if (shapesDirty) {
        shapesDirty = false;
        shapes.clear();
        meshShapes.clear();
        sphereShapes.clear();
        spheres.clear();
        widestRange = 0.0;
        for (Collider* c : colliders) {
            Shape s{};
            s.collider = c;
            s.mesh = c->shape() == Collider::Shape::Mesh ? static_cast<const MeshCollider*>(c) : nullptr;
            s.object = &c->gameObject();
            s.tf = &s.object->transform();
            s.poseStamp = 0;  // no transform has stamp 0: computed at first use
            s.mover = -1;
            c->shapeIndex = shapes.size();
            spheresMoved = true;
            flagsChanged = true;
            obstaclesStale = true;
            if (s.mesh) {
                meshShapes.push_back(shapes.size());
            } else {
                sphereShapes.push_back(shapes.size());
                s.range = spheres.size();
                spheres.push_back({0.0, 0.0, 0.0, 0.0, shapes.size(), false, false});
            }
            shapes.push_back(s);
        }
        markedShapes.clear();
        staleRanges.clear();
        rolesStale = posesStale = true;
    }
    const uint64_t layers = GameObject::LayerClock();
    if (rolesStale || layers != layersSeen) {
        rolesStale = false;
        layersSeen = layers;
        ReadRoles();
    }
    if (posesStale || Transform::PoseClock() != poseSeen) {
        posesStale = false;
        ReadPoses();
    }
}

void PhysicsWorld::ReadRoles() {
    movingSpheres.clear();
    movingMesh = false;
    for (size_t i = 0; i < shapes.size(); ++i) {
        Shape& s = shapes[i];
        Collider* c = s.collider;
        Rigidbody* body = c->body;
        int layer = s.object->layer();
        Role role = RoleOf(body);
        bool trigger = c->isTrigger();
        if (role != s.role || trigger != s.trigger) flagsChanged = obstaclesStale = true;
        if (body != s.body || layer != s.layer) obstaclesStale = true;
        s.body = body;
        s.layer = layer;
        s.role = role;
        s.trigger = trigger;
        if (role == Role::Moving) {
            if (s.mesh)
                movingMesh = true;
            else
                movingSpheres.push_back(i);
        }
    }
    awakeBodies.clear();
    for (Rigidbody* b : bodies)
        if (!b->kinematic && !b->sleeping) awakeBodies.push_back(b);
}

void PhysicsWorld::ReadPoses() {
    for (size_t i : meshShapes) {
        Shape& s = shapes[i];
        s.grid = &s.mesh->Grid();
    }
    for (size_t i : sphereShapes) RefreshSphere(shapes[i]);
}

// After the moves and pushes of a step only moving bodies changed pose, and only where they are:
// no scale, size or centre offset changed since the snapshot, so the radius holds.
void PhysicsWorld::RefreshCenters() {
    for (size_t i : movingSpheres) {
        Shape& s = shapes[i];
        uint64_t stamp = s.tf->poseStamp();
        if (stamp == s.poseStamp) continue;
        s.center = dvec3(static_cast<const SphereCollider*>(s.collider)->worldCenter());
        if (!s.rangeStale) staleRanges.push_back(i);
        s.rangeStale = true;
        spheresMoved = true;
        if (s.obstacle) obstaclesStale = true;
        s.poseStamp = stamp;
    }
}

void PhysicsWorld::Integrate(float dt) {
    TakeSnapshot();
    GatherMovers(dt);
    if (movers.empty()) return;
    FirstStaticContacts();
    FindMoverPairs();
    ResolveMoverEvents();
    ApplyMoves(dt);
}

void PhysicsWorld::GatherMovers(float dt) {
    movers.clear();
    for (int k : markedShapes) shapes[static_cast<size_t>(k)].mover = -1;
    markedShapes.clear();
    for (Rigidbody* b : awakeBodies) {
        Mover m;
        m.body = b;
        m.shape = -1;
        m.d = dvec3(b->linear) * static_cast<double>(dt);
        m.stop = 1.0;
        m.firstStatic = kNever;
        m.active = true;
        movers.push_back(m);
    }
    if (movers.empty()) return;
    // A mover sweeps its body's sweep sphere, found through the sphere's place among the shapes.
    for (size_t k = 0; k < movers.size(); ++k) {
        Mover& m = movers[k];
        const SphereCollider* sweep = m.body->sweepSphere;
        if (!sweep || sweep->shapeIndex >= shapes.size()) continue;
        Shape& s = shapes[sweep->shapeIndex];
        if (s.collider != sweep || s.trigger) continue;
        m.shape = static_cast<int>(sweep->shapeIndex);
        m.start = s.center;
        dvec3 end = m.start + m.d;
        m.lo = glm::min(m.start, end) - s.radius;
        m.hi = glm::max(m.start, end) + s.radius;
        s.mover = static_cast<int>(k);
        markedShapes.push_back(m.shape);
    }
    // What stands still is kept from step to step: it is gathered again only when a shape's role,
    // body, layer, centre or size changed, or when other shapes move.
    moverShapesNow.clear();
    for (const Mover& m : movers) moverShapesNow.push_back(m.shape);
    if (!obstaclesStale && moverShapesNow == obstacleMovers) return;
    obstaclesStale = false;
    obstacleMovers.swap(moverShapesNow);
    meshObstacles.clear();
    sphereObstacles.clear();
    widestObstacle = 0.0;
    for (Shape& o : shapes) {
        o.obstacle = !o.trigger && o.mover < 0 && Blocks(o.role);
        if (!o.obstacle) continue;
        Obstacle ob{o.center, o.radius + kBoxSlack, o.radius, o.body, o.layer, o.mesh ? o.grid : nullptr};
        // A sphere with no place along x is met the long way, like a mesh.
        if (o.mesh || !(std::fabs(o.center.x) <= std::numeric_limits<double>::max())) {
            meshObstacles.push_back(ob);
        } else {
            sphereObstacles.push_back(ob);
            widestObstacle = std::max(widestObstacle, ob.pad);
        }
    }
    std::sort(sphereObstacles.begin(), sphereObstacles.end(),
              [](const Obstacle& a, const Obstacle& b) { return a.center.x < b.center.x; });
}

// First contact of each mover with what stands still this step: meshes, static and sleeping
// spheres. It does not depend on the other movers, so it is found once.
void PhysicsWorld::FirstStaticContacts() {
    for (Mover& m : movers) {
        if (m.shape < 0 || m.d == dvec3(0.0)) continue;
        const Shape& me = shapes[static_cast<size_t>(m.shape)];
        // The earliest contact is the least time, whatever order the obstacles are met in.
        auto meet = [&](const Obstacle& o) {
            if ((o.body && o.body == me.body) || !LayersCollide(me.layer, o.layer)) return;
            double t = kNever;
            if (o.grid) {
                t = MeshContactTime(m, me.radius, *o.grid);
            } else {
                double tt;
                if (Sweep::SpherePoint(m.start, m.d, me.radius + o.radius - kSkin, o.center, tt)) t = tt;
            }
            if (t < m.firstStatic) m.firstStatic = t;
        };
        for (const Obstacle& o : meshObstacles) meet(o);
        // A sphere that stands off the swept box by more than its radius cannot be met. Sorted by
        // x, only those that might are looked at; none outside the widest pad is (rounding keeps
        // the order of the bounds, so the box test below never keeps one skipped here).
        double from = m.lo.x - widestObstacle, to = m.hi.x + widestObstacle;
        if (!(from <= to)) from = -kNever, to = kNever;  // a box with no place along x: all of them
        auto first = std::lower_bound(sphereObstacles.begin(), sphereObstacles.end(), from,
                                      [](const Obstacle& o, double x) { return o.center.x < x; });
        for (auto it = first; it != sphereObstacles.end() && it->center.x <= to; ++it) {
            const Obstacle& o = *it;
            double pad = o.pad;
            if (o.center.x < m.lo.x - pad || o.center.x > m.hi.x + pad || o.center.z < m.lo.z - pad ||
                o.center.z > m.hi.z + pad || o.center.y < m.lo.y - pad || o.center.y > m.hi.y + pad)
                continue;
            meet(o);
        }
    }
}

double PhysicsWorld::MeshContactTime(const Mover& m, double r, const TriangleGrid& g) {
    auto x0 = static_cast<float>(m.lo.x), x1 = static_cast<float>(m.hi.x);
    auto y0 = static_cast<float>(m.lo.y), y1 = static_cast<float>(m.hi.y);
    auto z0 = static_cast<float>(m.lo.z), z1 = static_cast<float>(m.hi.z);
    double t = kNever;
    const auto& tris = g.triangles();
    g.Query(x0, z0, x1, z1, [&](uint32_t n) {
        const auto& tri = tris[n];
        if (tri.hi.y < y0 || tri.lo.y > y1 || tri.hi.x < x0 || tri.lo.x > x1 || tri.hi.z < z0 ||
            tri.lo.z > z1)
            return;
        // Only a touch before the earliest one so far matters: sweep that far only.
        double limit = t < 1.0 ? t : 1.0;
        double tt;
        if (Sweep::SphereTriangle(m.start, m.d * limit, r - kSkin, tri.a, tri.b, tri.c, tri.normal, tt,
                                  tri.rim) &&
            tt * limit < t)
            t = tt * limit;
    });
    return t;
}

// When movers `i` and `j` first touch, searching from the step fraction `from`; a stopped mover
// stands where it stopped.
double PhysicsWorld::MoverPairTime(size_t i, size_t j, double from) const {
    const Mover& a = movers[i];
    const Mover& b = movers[j];
    const Shape& sa = shapes[static_cast<size_t>(a.shape)];
    const Shape& sb = shapes[static_cast<size_t>(b.shape)];
    double ta = a.active ? from : a.stop, tb = b.active ? from : b.stop;
    dvec3 pa = a.start + a.d * ta, pb = b.start + b.d * tb;
    dvec3 rel = (a.active ? a.d : dvec3(0.0)) - (b.active ? b.d : dvec3(0.0));
    double left = 1.0 - from;
    double tau;
    if (!Sweep::SpherePoint(pa, rel * left, sa.radius + sb.radius - kSkin, pb, tau)) return kNever;
    return from + tau * left;
}

// Only pairs whose swept boxes meet can have an event, and few do, so they are kept in a short
// list. Sweep and prune along x; the pairs are then put in index order so that ties between
// events resolve the same way whatever the layout.
void PhysicsWorld::FindMoverPairs() {
    size_t n = movers.size();
    pairEvents.clear();
    boxes.clear();
    for (size_t i = 0; i < n; ++i)
        if (movers[i].shape >= 0) boxes.push_back({movers[i].lo.x, movers[i].hi.x, i});
    std::sort(boxes.begin(), boxes.end(),
              [](const Box& x, const Box& y) { return x.lo < y.lo || (x.lo == y.lo && x.index < y.index); });
    for (size_t k = 0; k < boxes.size(); ++k)
        for (size_t l = k + 1; l < boxes.size() && boxes[l].lo <= boxes[k].hi; ++l) {
            size_t i = std::min(boxes[k].index, boxes[l].index), j = std::max(boxes[k].index, boxes[l].index);
            const Mover& a = movers[i];
            const Mover& b = movers[j];
            if (a.hi.z < b.lo.z || b.hi.z < a.lo.z || a.hi.y < b.lo.y || b.hi.y < a.lo.y) continue;
            if (!LayersCollide(shapes[static_cast<size_t>(a.shape)].layer,
                               shapes[static_cast<size_t>(b.shape)].layer))
                continue;
            pairEvents.push_back({i, j, 0.0, true});
        }
    std::sort(pairEvents.begin(), pairEvents.end(),
              [](const PairEvent& x, const PairEvent& y) { return x.i < y.i || (x.i == y.i && x.j < y.j); });
    for (PairEvent& e : pairEvents) e.time = MoverPairTime(e.i, e.j, 0.0);
}

// Movers against each other: the earliest event stops the bodies it involves; pairs with a
// stopped body are solved again from that moment with the body standing still.
void PhysicsWorld::ResolveMoverEvents() {
    size_t n = movers.size();
    for (;;) {
        double best = kNever;
        size_t bi = n, bj = n;
        for (size_t i = 0; i < n; ++i)
            if (movers[i].active && movers[i].firstStatic < best) {
                best = movers[i].firstStatic;
                bi = i;
                bj = n;
            }
        for (const PairEvent& e : pairEvents)
            if (e.live && e.time < best) {
                best = e.time;
                bi = e.i;
                bj = e.j;
            }
        if (bi == n || best > 1.0) break;
        size_t stopped[2] = {n, n};
        int count = 0;
        for (size_t k : {bi, bj})
            if (k < n && movers[k].active) {
                movers[k].active = false;
                movers[k].stop = best;
                stopped[count++] = k;
            }
        // Pairs of a stopped body are solved again from now on (and dropped once both stand).
        for (PairEvent& e : pairEvents) {
            if (!e.live) continue;
            bool touched = false;
            for (int s = 0; s < count; ++s) touched = touched || e.i == stopped[s] || e.j == stopped[s];
            if (!touched) continue;
            if (!movers[e.i].active && !movers[e.j].active)
                e.live = false;
            else
                e.time = MoverPairTime(e.i, e.j, best);
        }
    }
}

// Each mover travels the part of the step it was allowed and turns by the same part.
void PhysicsWorld::ApplyMoves(float dt) {
    double step = static_cast<double>(dt);
    for (Mover& m : movers) {
        Transform& tf = m.body->gameObject().transform();
        if (!tf.Children().empty()) simpleMoves = false;
        if (m.d != dvec3(0.0)) tf.SetPosition(glm::vec3(dvec3(tf.position()) + m.d * m.stop));
        glm::vec3 w = m.body->angular;
        double speed = glm::length(dvec3(w));
        if (speed > 0.0) {
            double angle = speed * step * m.stop;
            glm::quat turn = glm::angleAxis(static_cast<float>(angle), glm::vec3(dvec3(w) / speed));
            tf.SetRotation(turn * tf.rotation());
        }
    }
}

// ---- contacts ----------------------------------------------------------------------------------

void PhysicsWorld::SphereMeshContacts(const SphereCollider& s, const dvec3& c, double r,
                                      const MeshCollider& m, const TriangleGrid& g,
                                      std::vector<ContactPoint>& out) const {
    double reach = r + offset;
    const auto& tris = g.triangles();
    auto x0 = static_cast<float>(c.x - reach), x1 = static_cast<float>(c.x + reach);
    auto z0 = static_cast<float>(c.z - reach), z1 = static_cast<float>(c.z + reach);
    auto y0 = static_cast<float>(c.y - reach), y1 = static_cast<float>(c.y + reach);
    size_t first = out.size();
    g.Query(x0, z0, x1, z1, [&](uint32_t n) {
        const auto& t = tris[n];
        if (t.hi.y < y0 || t.lo.y > y1 || t.hi.x < x0 || t.lo.x > x1 || t.hi.z < z0 || t.lo.z > z1) return;
        dvec3 q = Sweep::ClosestPointOnTriangle(c, t.a, t.b, t.c);
        dvec3 w = c - q;
        double d2 = glm::dot(w, w);
        if (d2 > reach * reach) return;
        double d = std::sqrt(d2);
        dvec3 normal = d > 0.0 ? w / d : t.normal;
        glm::vec3 point(q);
        // Neighbouring triangles share edges: one point per place.
        for (size_t k = first; k < out.size(); ++k)
            if (out[k].point == point) return;
        ContactPoint cp;
        cp.point = point;
        cp.normal = glm::vec3(normal);
        cp.separation = static_cast<float>(d - r);
        cp.thisCollider = const_cast<SphereCollider*>(&s);
        cp.otherCollider = const_cast<MeshCollider*>(&m);
        out.push_back(cp);
    });
}

bool PhysicsWorld::ContactCandidate(const Collider* a, const Collider* b) const {
    if (a->world != this || b->world != this || a->isTrigger() || b->isTrigger()) return false;
    Role ra = RoleOf(a->body), rb = RoleOf(b->body);
    if (!Blocks(ra) || !Blocks(rb)) return false;
    if (ra != Role::Moving && rb != Role::Moving) return false;
    if (a->body && a->body == b->body) return false;
    return LayersCollide(a->gameObject().layer(), b->gameObject().layer());
}

// Sorts the spheres by the low end of their x range, widened by the contact offset: two spheres
// can touch or overlap only when their ranges meet, along x and along z. Only the ranges of
// spheres that moved are computed again, and the order of the last step is nearly right, so an
// insertion sort does little work; the flags are read again only when a role changed.
void PhysicsWorld::SortSpheres(bool readFlags) {
    const double pad = static_cast<double>(offset) + kBoxSlack;
    const bool padChanged = sortedPad != pad;
    const bool resort = spheresMoved || padChanged;
    const bool flags = readFlags && flagsChanged;
    if (!resort && !flags) return;
    spheresMoved = false;
    sortedPad = pad;
    if (flags) {
        flagsChanged = false;
        for (SphereRange& b : spheres) {
            const Shape& s = shapes[b.index];
            b.moving = s.role == Role::Moving && !s.trigger;
            b.trigger = s.trigger;
        }
        // The pair passes start from the spheres that look for contacts and from the triggers
        // (in any order: what they find is sorted by pair).
        movingRanges.clear();
        triggerRanges.clear();
        for (size_t i : sphereShapes) {
            const Shape& s = shapes[i];
            if (s.role == Role::Moving && !s.trigger) movingRanges.push_back(i);
            if (s.trigger) triggerRanges.push_back(i);
        }
    }
    auto place = [this](SphereRange& b, Shape& s) {
        s.rangeStale = false;
        b.lo = s.center.x - s.radius - sortedPad;
        b.hi = s.center.x + s.radius + sortedPad;
        b.zlo = s.center.z - s.radius - sortedPad;
        b.zhi = s.center.z + s.radius + sortedPad;
        // Only a bound: it may stay wider than the widest range is now.
        widestRange = std::max(widestRange, b.hi - b.lo);
    };
    if (padChanged) {
        for (SphereRange& b : spheres) place(b, shapes[b.index]);
    } else if (resort) {
        for (size_t i : staleRanges) {
            Shape& s = shapes[i];
            if (s.rangeStale) place(spheres[s.range], s);
        }
    }
    if (!resort) return;
    staleRanges.clear();
    auto before = [](const SphereRange& x, const SphereRange& y) {
        return x.lo < y.lo || (x.lo == y.lo && x.index < y.index);
    };
    for (size_t k = 1; k < spheres.size(); ++k) {
        if (!before(spheres[k], spheres[k - 1])) continue;  // already in place
        SphereRange b = spheres[k];
        size_t l = k;
        for (; l > 0 && before(b, spheres[l - 1]); --l) {
            spheres[l] = spheres[l - 1];
            shapes[spheres[l].index].range = l;
        }
        spheres[l] = b;
        shapes[b.index].range = l;
    }
}

// The lowest x an earlier range of the sorted list may start at and still meet range `k`: no
// range is wider than the widest (widened again so that rounding never cuts a pair off).
double PhysicsWorld::ReachBack(size_t k) const {
    const double lo = spheres[k].lo;
    return lo - (widestRange + 1e-9 * (1.0 + std::fabs(lo) + widestRange));
}

// Shape `a` (a moving sphere, not a trigger) against shape `b`: adds their contact when they
// touch. A pair of moving spheres is taken from the side of the lower index.
void PhysicsWorld::AddContact(size_t i, size_t j, std::vector<ContactPair>& out) {
    const Shape& a = shapes[i];
    const Shape& b = shapes[j];
    if (!b.mesh) {
        // Distance first: most pairs are far apart.
        dvec3 w = a.center - b.center;
        double reach = a.radius + b.radius + offset;
        if (glm::dot(w, w) > reach * reach) return;
    }
    if (j == i || b.trigger || !Blocks(b.role) || (b.body && b.body == a.body)) return;
    if (!b.mesh && b.role == Role::Moving && j < i) return;  // found from the other side
    if (!LayersCollide(a.layer, b.layer)) return;
    ContactPair& cp = scratchContact;
    cp.points.clear();
    if (b.mesh) {
        SphereMeshContacts(*static_cast<SphereCollider*>(a.collider), a.center, a.radius, *b.mesh, *b.grid,
                           cp.points);
        if (cp.points.empty()) return;
    } else {
        dvec3 w = a.center - b.center;
        double d = glm::length(w);
        double sep = d - a.radius - b.radius;
        dvec3 normal = d > 0.0 ? w / d : dvec3(1.0, 0.0, 0.0);
        ContactPoint p;
        p.normal = glm::vec3(normal);
        p.point = glm::vec3(b.center + normal * (b.radius + sep * 0.5));
        p.separation = static_cast<float>(sep);
        p.thisCollider = a.collider;
        p.otherCollider = b.collider;
        cp.points.push_back(p);
    }
    cp.velocityA = a.body->linear;
    cp.velocityB = b.body ? b.body->linear : glm::vec3(0.0f);
    Collider* ca = a.collider;
    Collider* cb = b.collider;
    if (cb->serial < ca->serial) {
        // Store as seen by the lower serial.
        std::swap(ca, cb);
        std::swap(cp.velocityA, cp.velocityB);
        for (ContactPoint& p : cp.points) {
            p.normal = -p.normal;
            std::swap(p.thisCollider, p.otherCollider);
        }
    }
    cp.pair = {Key(ca->serial, cb->serial), ca, cb};
    out.push_back(cp);
}

void PhysicsWorld::FindContacts(std::vector<ContactPair>& out) {
    out.clear();
    SortSpheres(true);  // the roles are new this step
    // Meshes that block, against the moving spheres whose layers meet theirs (the playing surface
    // meets no ball).
    for (size_t m : meshShapes) {
        const Shape& mesh = shapes[m];
        if (mesh.trigger || !Blocks(mesh.role)) continue;
        for (size_t i : movingRanges) {
            const Shape& a = shapes[i];
            if ((mesh.body && mesh.body == a.body) || !LayersCollide(a.layer, mesh.layer)) continue;
            AddContact(i, m, out);
        }
    }
    // Sphere pairs whose ranges meet, of which one moves: looked for from the moving one, forwards
    // along the list and back. A pair of moving spheres is met going forwards from the first.
    for (size_t i : movingRanges) {
        const size_t k = shapes[i].range;
        const SphereRange& x = spheres[k];
        for (size_t l = k + 1; l < spheres.size() && spheres[l].lo <= x.hi; ++l) {
            const SphereRange& y = spheres[l];
            if (y.zlo > x.zhi || y.zhi < x.zlo) continue;
            size_t p = x.index, q = y.index;
            if (!y.moving || p < q)
                AddContact(p, q, out);
            else
                AddContact(q, p, out);
        }
        const double reach = ReachBack(k);
        for (size_t l = k; l-- > 0 && spheres[l].lo >= reach;) {
            const SphereRange& w = spheres[l];
            if (w.moving || x.lo > w.hi || x.zlo > w.zhi || x.zhi < w.zlo) continue;
            AddContact(x.index, w.index, out);
        }
    }
    std::sort(out.begin(), out.end(),
              [](const ContactPair& x, const ContactPair& y) { return x.pair.key < y.pair.key; });
}

void PhysicsWorld::Separate(const std::vector<ContactPair>& contacts) {
    bool moved = false;
    for (const ContactPair& cp : contacts) {
        const ContactPoint* deepest = &cp.points[0];
        for (const ContactPoint& p : cp.points)
            if (p.separation < deepest->separation) deepest = &p;
        double depth = -static_cast<double>(deepest->separation) - kSkin;
        if (-deepest->separation <= kSlop) continue;
        Rigidbody* ba = cp.pair.a->body;
        Rigidbody* bb = cp.pair.b->body;
        bool ma = RoleOf(ba) == Role::Moving, mb = RoleOf(bb) == Role::Moving;
        if (!ma && !mb) continue;
        double wa = ma ? 1.0 / ba->bodyMass : 0.0, wb = mb ? 1.0 / bb->bodyMass : 0.0;
        double share = wa / (wa + wb);
        dvec3 n(deepest->normal);  // towards a
        if ((ma && !ba->transform().Children().empty()) || (mb && !bb->transform().Children().empty()))
            simpleMoves = false;
        if (ma)
            ba->transform().SetPosition(glm::vec3(dvec3(ba->transform().position()) + n * (depth * share)));
        if (mb)
            bb->transform().SetPosition(
                glm::vec3(dvec3(bb->transform().position()) - n * (depth * (1.0 - share))));
        moved = true;
    }
    if (moved) RefreshCenters();
}

void PhysicsWorld::DispatchContacts(std::vector<ContactPair>& current) {
    // The events are copies (a handler may remove a collider, and with it pairs of the lists), kept
    // in a list that keeps its storage from step to step.
    size_t count = 0;
    auto next = [&](ContactKind kind) -> ContactEvent& {
        if (count == contactEvents.size()) contactEvents.emplace_back();
        ContactEvent& e = contactEvents[count++];
        e.kind = kind;
        return e;
    };
    auto copy = [](ContactPair& to, const ContactPair& from) {
        to.pair = from.pair;
        to.points.assign(from.points.begin(), from.points.end());
        to.velocityA = from.velocityA;
        to.velocityB = from.velocityB;
    };
    size_t i = 0, j = 0;
    while (i < contactPairs.size() || j < current.size()) {
        if (j == current.size() ||
            (i < contactPairs.size() && contactPairs[i].pair.key < current[j].pair.key)) {
            const ContactPair& old = contactPairs[i++];
            if (ContactCandidate(old.pair.a, old.pair.b)) {
                ContactPair& gone = next(ContactKind::Exit).contact;
                gone.pair = old.pair;
                gone.points.clear();
                gone.velocityA = old.pair.a->body ? old.pair.a->body->linear : glm::vec3(0.0f);
                gone.velocityB = old.pair.b->body ? old.pair.b->body->linear : glm::vec3(0.0f);
            }
        } else if (i == contactPairs.size() || current[j].pair.key < contactPairs[i].pair.key) {
            copy(next(ContactKind::Enter).contact, current[j++]);
        } else {
            copy(next(ContactKind::Stay).contact, current[j++]);
            ++i;
        }
    }
    contactPairs.swap(current);
    Collision& forA = collisionA;
    Collision& forB = collisionB;
    for (size_t k = 0; k < count; ++k) {
        const ContactEvent& e = contactEvents[k];
        Collider* a = e.contact.pair.a;
        Collider* b = e.contact.pair.b;
        forA.collider = b;
        forA.rigidbody = b->attachedRigidbody();
        forA.gameObject = &b->gameObject();
        forA.relativeVelocity = e.contact.velocityB - e.contact.velocityA;
        forA.contacts.assign(e.contact.points.begin(), e.contact.points.end());
        forB.collider = a;
        forB.rigidbody = a->attachedRigidbody();
        forB.gameObject = &a->gameObject();
        forB.relativeVelocity = -forA.relativeVelocity;
        forB.contacts.assign(e.contact.points.begin(), e.contact.points.end());
        for (ContactPoint& p : forB.contacts) {
            p.normal = -p.normal;
            std::swap(p.thisCollider, p.otherCollider);
        }
        auto send = [&](Collider* who, const Collision& c) {
            Receivers(who, receivers);
            for (Component* comp : receivers) {
                if (comp->IsDestroyed()) continue;
                switch (e.kind) {
                    case ContactKind::Enter:
                        comp->OnCollisionEnter(c);
                        break;
                    case ContactKind::Stay:
                        comp->OnCollisionStay(c);
                        break;
                    case ContactKind::Exit:
                        comp->OnCollisionExit(c);
                        break;
                }
            }
        };
        send(a, forA);
        send(b, forB);
    }
}

// ---- triggers ----------------------------------------------------------------------------------

bool PhysicsWorld::TriggerCandidate(const Shape& trigger, const Shape& other) const {
    return trigger.trigger && !other.trigger && other.body && other.body != trigger.body && !other.mesh &&
           LayersCollide(trigger.layer, other.layer);
}

void PhysicsWorld::FindTriggers(std::vector<Pair>& out) {
    out.clear();
    auto add = [&out](const Shape& t, const Shape& s) {
        out.push_back({Key(t.collider->serial, s.collider->serial), t.collider, s.collider});
    };
    // Mesh triggers look at every sphere.
    for (size_t m : meshShapes) {
        const Shape& t = shapes[m];
        if (!t.trigger) continue;
        for (const SphereRange& b : spheres) {
            const Shape& s = shapes[b.index];
            if (!TriggerCandidate(t, s)) continue;
            dvec3 q(t.mesh->ClosestPoint(glm::vec3(s.center)));
            if (glm::length(s.center - q) < s.radius) add(t, s);
        }
    }
    // Sphere triggers overlap only spheres whose ranges meet theirs, looked for from the trigger.
    SortSpheres(false);
    auto overlap = [&](const Shape& t, const Shape& s) {
        if (TriggerCandidate(t, s) && glm::length(s.center - t.center) < s.radius + t.radius) add(t, s);
    };
    for (size_t i : triggerRanges) {
        const size_t k = shapes[i].range;
        const SphereRange& x = spheres[k];
        const Shape& t = shapes[x.index];
        for (size_t l = k + 1; l < spheres.size() && spheres[l].lo <= x.hi; ++l) {
            const SphereRange& y = spheres[l];
            if (y.trigger || y.zlo > x.zhi || y.zhi < x.zlo) continue;
            overlap(t, shapes[y.index]);
        }
        const double reach = ReachBack(k);
        for (size_t l = k; l-- > 0 && spheres[l].lo >= reach;) {
            const SphereRange& w = spheres[l];
            if (w.trigger || x.lo > w.hi || x.zlo > w.zhi || x.zhi < w.zlo) continue;
            overlap(t, shapes[w.index]);
        }
    }
    std::sort(out.begin(), out.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

void PhysicsWorld::DispatchTriggers(std::vector<Pair>& current) {
    enum class Kind { Enter, Stay, Exit };
    std::vector<std::pair<Kind, Pair>> events;
    size_t i = 0, j = 0;
    while (i < triggerPairs.size() || j < current.size()) {
        if (j == current.size() || (i < triggerPairs.size() && triggerPairs[i].key < current[j].key)) {
            events.push_back({Kind::Exit, triggerPairs[i++]});
        } else if (i == triggerPairs.size() || current[j].key < triggerPairs[i].key) {
            events.push_back({Kind::Enter, current[j++]});
        } else {
            // A sleeping ball resting in a trigger is not reported every step.
            Role r = RoleOf(current[j].b->body);
            if (r == Role::Moving || r == Role::Kinematic) events.push_back({Kind::Stay, current[j]});
            ++j;
            ++i;
        }
    }
    triggerPairs.swap(current);
    for (auto& event : events) {
        // A named copy, not the structured binding: clang 14 cannot capture a binding.
        const Kind kind = event.first;
        auto& p = event.second;
        auto send = [kind, this](Collider* who, Collider& other) {
            Receivers(who, receivers);
            for (Component* comp : receivers) {
                if (comp->IsDestroyed()) continue;
                switch (kind) {
                    case Kind::Enter:
                        comp->OnTriggerEnter(other);
                        break;
                    case Kind::Stay:
                        comp->OnTriggerStay(other);
                        break;
                    case Kind::Exit:
                        comp->OnTriggerExit(other);
                        break;
                }
            }
        };
        send(p.a, *p.b);
        send(p.b, *p.a);
    }
}

// ---- queries -----------------------------------------------------------------------------------

bool PhysicsWorld::Passes(const Collider* c, int layerMask, QueryTriggerInteraction triggers) const {
    if (!((static_cast<uint32_t>(layerMask) >> c->gameObject().layer()) & 1u)) return false;
    if (!c->isTrigger()) return true;
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && hitTriggers);
}

bool PhysicsWorld::CastAgainst(const Collider& collider, const glm::vec3& origin, const glm::vec3& direction,
                               float radius, float maxDistance, RaycastHit& hit) {
    dvec3 o(origin), u(direction);
    double r = radius;
    if (collider.shape() == Collider::Shape::Sphere) {
        const auto& s = static_cast<const SphereCollider&>(collider);
        dvec3 c(s.worldCenter());
        double rc = s.worldRadius();
        double reach = rc + r;
        dvec3 w = o - c;
        if (glm::dot(w, w) < reach * reach) return false;  // starts inside
        // Solve along the unit direction so an infinite reach needs no scaling.
        double b = glm::dot(w, u), cc = glm::dot(w, w) - reach * reach;
        if (b >= 0.0) return false;
        double disc = b * b - cc;
        if (disc < 0.0) return false;
        double dist = -b - std::sqrt(disc);
        if (dist < 0.0) dist = 0.0;
        if (dist > static_cast<double>(maxDistance)) return false;
        dvec3 centre = o + u * dist;
        dvec3 n = glm::normalize(centre - c);
        hit.point = glm::vec3(c + n * rc);
        hit.normal = glm::vec3(n);
        hit.distance = static_cast<float>(dist);
        hit.collider = const_cast<Collider*>(&collider);
        hit.rigidbody = collider.attachedRigidbody();
        hit.triangleIndex = -1;
        return true;
    }
    const auto& m = static_cast<const MeshCollider&>(collider);
    const TriangleGrid& g = m.Grid();
    if (g.triangles().empty()) return false;
    // Clip an unbounded cast to the far corner of the mesh's box.
    double len = maxDistance;
    glm::dvec3 lo = dvec3(g.lo()) - r, hi = dvec3(g.hi()) + r;
    double far = 0.0;
    for (int k = 0; k < 8; ++k) {
        dvec3 corner((k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z);
        far = std::max(far, glm::length(corner - o));
    }
    if (!(len <= far)) len = far;
    if (len <= 0.0) len = 0.0;
    dvec3 d = u * len;
    double best = kNever;
    int bestIndex = -1;
    const auto& tris = g.triangles();
    // Walk the cast in pieces about a cell long, nearest first, and stop once a hit lies within
    // the pieces walked: nothing outside them can be met sooner.
    int pieces = std::clamp(static_cast<int>(std::ceil(len / g.cellSize())), 1, 4096);
    g.BeginVisits();
    for (int k = 0; k < pieces && best * pieces > k; ++k) {
        dvec3 p0 = o + d * (static_cast<double>(k) / pieces),
              p1 = o + d * (static_cast<double>(k + 1) / pieces);
        auto x0 = static_cast<float>(std::min(p0.x, p1.x) - r),
             x1 = static_cast<float>(std::max(p0.x, p1.x) + r);
        auto z0 = static_cast<float>(std::min(p0.z, p1.z) - r),
             z1 = static_cast<float>(std::max(p0.z, p1.z) + r);
        auto y0 = static_cast<float>(std::min(o.y, o.y + d.y) - r),
             y1 = static_cast<float>(std::max(o.y, o.y + d.y) + r);
        g.VisitMore(x0, z0, x1, z1, [&](uint32_t n) {
            const auto& t = tris[n];
            if (t.hi.y < y0 || t.lo.y > y1) return;
            double tt;
            bool met = r > 0.0 ? Sweep::SphereTriangle(o, d, r, t.a, t.b, t.c, t.normal, tt, t.rim)
                               : Sweep::RayTriangle(o, d, t.a, t.b, t.c, tt);
            if (met && (tt < best || (tt == best && static_cast<int>(n) < bestIndex))) {
                best = tt;
                bestIndex = static_cast<int>(n);
            }
        });
    }
    if (bestIndex < 0) return false;
    const auto& t = tris[static_cast<size_t>(bestIndex)];
    double dist = best * len;
    dvec3 centre = o + u * dist;
    dvec3 facing = glm::dot(t.normal, u) > 0.0 ? -t.normal : t.normal;
    if (r > 0.0) {
        dvec3 q = Sweep::ClosestPointOnTriangle(centre, t.a, t.b, t.c);
        dvec3 w = centre - q;
        double wl = glm::length(w);
        hit.point = glm::vec3(q);
        hit.normal = glm::vec3(wl > 0.0 ? w / wl : facing);
    } else {
        hit.point = glm::vec3(centre);
        hit.normal = glm::vec3(facing);
    }
    hit.distance = static_cast<float>(dist);
    hit.collider = const_cast<Collider*>(&collider);
    hit.rigidbody = collider.attachedRigidbody();
    hit.triangleIndex = bestIndex;
    return true;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance, int layerMask, QueryTriggerInteraction triggers) const {
    return SphereCast(origin, 0.0f, direction, hit, maxDistance, layerMask, triggers);
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              RaycastHit& hit, float maxDistance, int layerMask,
                              QueryTriggerInteraction triggers) const {
    float len = glm::length(direction);
    if (!(len > 0.0f) || !(maxDistance >= 0.0f) || !(radius >= 0.0f)) return false;
    if (linksDirty) RelinkBodies();
    glm::vec3 u = direction / len;
    bool found = false;
    RaycastHit candidate;
    for (Collider* c : colliders) {
        if (!Passes(c, layerMask, triggers)) continue;
        if (!CastAgainst(*c, origin, u, radius, maxDistance, candidate)) continue;
        if (!found || candidate.distance < hit.distance) {
            hit = candidate;
            found = true;
        }
    }
    return found;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) const {
    std::vector<Collider*> out;
    if (!(radius >= 0.0f)) return out;
    for (Collider* c : colliders) {
        if (!Passes(c, layerMask, triggers)) continue;
        if (c->shape() == Collider::Shape::Sphere) {
            auto* s = static_cast<SphereCollider*>(c);
            if (glm::length(center - s->worldCenter()) < radius + s->worldRadius()) out.push_back(c);
        } else {
            const TriangleGrid& g = static_cast<MeshCollider*>(c)->Grid();
            dvec3 p(center);
            bool inside = false;
            const auto& tris = g.triangles();
            g.Query(center.x - radius, center.z - radius, center.x + radius, center.z + radius,
                    [&](uint32_t n) {
                        if (inside) return;
                        const auto& t = tris[n];
                        dvec3 q = Sweep::ClosestPointOnTriangle(p, t.a, t.b, t.c);
                        if (glm::length(q - p) < radius) inside = true;
                    });
            if (inside) out.push_back(c);
        }
    }
    return out;
}
