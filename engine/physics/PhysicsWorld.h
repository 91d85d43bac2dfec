// The rigid-body world: spheres that move in horizontal planes, static triangle meshes and
// trigger spheres. Each fixed step (after every component's FixedUpdate) it moves every awake,
// non-kinematic body by its velocity and angular velocity, sweeping each sphere so that it stops
// at its first contact with a mesh or another sphere instead of passing through, whatever the
// speed; then it reports contacts (enter, stay, exit) and triggers (enter, stay, exit) to the
// components of the objects involved. Same inputs give the same bits.
//
// Kinematic bodies move only when a script sets their pose; they neither stop nor are stopped by
// anything, but they do report to triggers. Each Application owns one world and makes it
// current; colliders and bodies join the current world when they are enabled.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"

class Collider;
class Component;
class MeshCollider;
class Rigidbody;
class SphereCollider;
class TriangleGrid;

class PhysicsWorld : public FrameSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The current world; a process-wide spare one when no application made its own current.
    static PhysicsWorld& Current();
    void MakeCurrent();

    void FixedStep(float dt) override { Step(dt); }
    int Order() const override { return -100; }

    /// Moves the bodies by `dt` seconds (0.02 in the game) and dispatches the reports: contacts
    /// first, then triggers.
    void Step(float dt);
    /// Steps taken since the world was made.
    long stepCount() const { return steps; }
    /// A number no other world of this process has, before or after (an address may be reused).
    uint64_t serial() const { return worldSerial; }

    /// Runs `listener` once per step after the contact reports and before the trigger reports,
    /// for receivers that gather a step's contacts and answer them together. Answers a handle.
    int AddContactsDoneListener(std::function<void()> listener);
    void RemoveContactsDoneListener(int handle);

    /// Bodies closer than this many metres count as touching and report (0.0001 by default).
    float contactOffset() const { return offset; }
    void SetContactOffset(float metres) { offset = metres > 0.0f ? metres : 0.0f; }

    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    bool LayersCollide(int layer1, int layer2) const {
        if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return true;
        return (layerMasks[layer1] >> layer2) & 1u;
    }
    bool queriesHitTriggers() const { return hitTriggers; }
    void SetQueriesHitTriggers(bool on) { hitTriggers = on; }

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                 int layerMask, QueryTriggerInteraction triggers) const;
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                    float maxDistance, int layerMask, QueryTriggerInteraction triggers) const;
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                         QueryTriggerInteraction triggers) const;
    /// Casts a sphere of `radius` (0 for a ray) along the unit `direction` against one collider.
    static bool CastAgainst(const Collider& collider, const glm::vec3& origin, const glm::vec3& direction,
                            float radius, float maxDistance, RaycastHit& hit);

    // Membership, called by the components as they are enabled and disabled.
    void Add(Collider* collider);
    void Remove(Collider* collider);
    void Add(Rigidbody* body);
    void Remove(Rigidbody* body);
    /// Re-finds every collider's body (after bodies came or went).
    void RelinkBodies() const;
    bool LinksDirty() const { return linksDirty; }
    /// A body began or stopped moving by itself (slept, woke, turned kinematic or dynamic).
    void NoteRoleChange() { rolesStale = true; }
    /// A collider's trigger flag, size or mesh changed.
    void NoteShapeChange() { rolesStale = posesStale = true; }

    /// Who is in the world and what touched at the end of the last step: the colliders in the
    /// order they joined, with their serials (which order the reports), the bodies, and the
    /// contact and trigger pairs. A snapshot of play keeps it; RestoreMembership puts it back once
    /// the same colliders and bodies are enabled again.
    struct Membership;
    Membership SaveMembership() const;
    /// False, changing nothing, when the world's colliders or bodies are not the saved ones.
    bool RestoreMembership(const Membership& saved);

private:
    struct Pair {
        uint64_t key;
        Collider* a;  // lower serial
        Collider* b;
    };
    struct ContactPair {
        Pair pair;
        std::vector<ContactPoint> points;  // as seen by a
        glm::vec3 velocityA{0.0f}, velocityB{0.0f};
    };

public:
    struct Membership {
        std::vector<Collider*> colliders;
        std::vector<uint32_t> serials;
        std::vector<Rigidbody*> bodies;
        uint32_t nextSerial = 1;
        std::vector<ContactPair> contactPairs;
        std::vector<Pair> triggerPairs;
    };

private:
    enum class ContactKind { Enter, Stay, Exit };
    struct ContactEvent {
        ContactKind kind = ContactKind::Enter;
        ContactPair contact;
    };
    struct Mover;
    struct Shape;
    struct PairEvent;
    struct Box;
    struct SphereRange;
    struct Obstacle;

    // The sweep, phase by phase: who moves, when each first meets what stands still, which
    // movers may meet each other, the earliest events in turn, then the moves themselves.
    void Integrate(float dt);
    void GatherMovers(float dt);
    void FirstStaticContacts();
    static double MeshContactTime(const Mover& m, double radius, const TriangleGrid& grid);
    double MoverPairTime(size_t i, size_t j, double from) const;
    void FindMoverPairs();
    void ResolveMoverEvents();
    void ApplyMoves(float dt);
    /// Brings the x-sorted list up to date; `readFlags` when the roles may have changed.
    void SortSpheres(bool readFlags);
    double ReachBack(size_t k) const;
    void AddContact(size_t i, size_t j, std::vector<ContactPair>& out);
    void FindContacts(std::vector<ContactPair>& out);
    void FindTriggers(std::vector<Pair>& out);
    void Separate(const std::vector<ContactPair>& contacts);
    void DispatchContacts(std::vector<ContactPair>& current);
    void DispatchTriggers(std::vector<Pair>& current);
    bool ContactCandidate(const Collider* a, const Collider* b) const;
    bool TriggerCandidate(const Shape& trigger, const Shape& other) const;
    bool Passes(const Collider* c, int layerMask, QueryTriggerInteraction triggers) const;
    void SphereMeshContacts(const SphereCollider& s, const glm::dvec3& center, double radius,
                            const MeshCollider& m, const TriangleGrid& grid,
                            std::vector<ContactPoint>& out) const;

    void TakeSnapshot();
    void ReadRoles();
    void ReadPoses();
    void RefreshSphere(Shape& s);
    void RecomputeSphere(Shape& s, uint64_t stamp);
    void RefreshCenters();

    std::vector<Collider*> colliders;  // in the order they joined
    // Per-step scratch, kept to spare allocations.
    std::vector<Shape> shapes;
    std::vector<Mover> movers;
    std::vector<PairEvent> pairEvents;
    std::vector<Box> boxes;
    std::vector<SphereRange> spheres;   // every sphere shape, by x range (SortSpheres)
    bool spheresMoved = true;           // a centre or radius changed since the ranges were sorted
    bool flagsChanged = true;           // a shape's role or trigger flag changed since they were read
    double sortedPad = -1.0;            // the widening of the sorted ranges
    std::vector<size_t> staleRanges;    // shapes whose range is to be computed again
    std::vector<size_t> movingRanges;   // the moving spheres that are no triggers (shapes)
    std::vector<size_t> triggerRanges;  // the sphere triggers (shapes)
    double widestRange = 0.0;           // along x, of all of them
    std::vector<size_t> meshShapes;     // every mesh shape
    std::vector<size_t> sphereShapes;   // every sphere shape
    std::vector<size_t> movingSpheres;  // every sphere shape of a moving body
    // What the movers of a step may meet standing still (FirstStaticContacts), kept while it holds:
    // meshes, and spheres by x.
    std::vector<Obstacle> meshObstacles;
    std::vector<Obstacle> sphereObstacles;
    double widestObstacle = 0.0;      // the largest pad of the spheres
    std::vector<int> obstacleMovers;  // the movers' shapes the lists were gathered for
    std::vector<int> moverShapesNow;
    mutable bool obstaclesStale = true;
    std::vector<ContactPair> foundContacts;
    ContactPair scratchContact;
    std::vector<Pair> foundTriggers;
    std::vector<ContactEvent> contactEvents;  // only the first ones of a step are live
    Collision collisionA, collisionB;
    std::vector<Component*> receivers;
    std::vector<Rigidbody*> bodies;
    std::vector<ContactPair> contactPairs;  // touching at the end of the last step, by key
    std::vector<Pair> triggerPairs;
    uint32_t nextSerial = 1;
    uint32_t layerMasks[32];
    float offset = 0.0001f;
    bool hitTriggers = true;
    mutable bool linksDirty = false;
    bool shapesDirty = true;
    // What the shapes were read from. Roles, triggers, bodies and layers are read again only when
    // a body, a collider or the links tell of a change, or an object's layer changed.
    mutable bool rolesStale = true;
    uint64_t layersSeen = 0;
    // Poses are read again only when some transform changed since the world last brought every
    // shape up to date (`poseSeen`, 0 for not up to date): what rests costs nothing.
    bool posesStale = true;
    uint64_t poseSeen = 0;
    bool simpleMoves = true;  // every transform the world moved this step bears one body's spheres only
    bool movingMesh = false;  // a mesh rides on a moving body
    std::vector<Rigidbody*> awakeBodies;  // bodies that move by themselves, in the order of `bodies`
    std::vector<int> markedShapes;        // the shapes marked as movers
    long steps = 0;
    std::vector<std::pair<int, std::function<void()>>> contactsDone;
    std::vector<std::pair<int, std::function<void()>>> contactsDoneNow;
    int nextListener = 1;
    static inline uint64_t worldsMade = 0;
    uint64_t worldSerial = ++worldsMade;
    static inline PhysicsWorld* current = nullptr;
};
