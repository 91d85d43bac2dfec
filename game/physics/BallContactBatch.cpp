#include "game/physics/BallContactBatch.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "game/physics/BillardPhysics.h"
#include "game/physics/GamePhysics.h"

namespace ZELQ {

namespace {

struct Contact {
    BillardPhysics* a;
    BillardPhysics* b;
    glm::vec3 normal;  // from b towards a
};

std::vector<Contact>& queue() {
    static std::vector<Contact> contacts;
    return contacts;
}

// Balls of one group and their contacts, as indices into the group's ball list.
struct Group {
    std::vector<BillardPhysics*> balls;
    struct Pair {
        size_t a, b;
        glm::vec3 normal;
    };
    std::vector<Pair> pairs;
};

std::vector<Group> groupsOf(const std::vector<Contact>& contacts) {
    // Union-find over the contacts: two contacts are in one group when they share a ball.
    std::vector<size_t> parent(contacts.size());
    std::iota(parent.begin(), parent.end(), size_t{0});
    auto find = [&](size_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    for (size_t i = 0; i < contacts.size(); ++i)
        for (size_t j = 0; j < i; ++j) {
            const Contact& x = contacts[i];
            const Contact& y = contacts[j];
            if (x.a == y.a || x.a == y.b || x.b == y.a || x.b == y.b) parent[find(i)] = find(j);
        }
    std::vector<Group> groups;
    std::vector<size_t> rootOfGroup;
    for (size_t i = 0; i < contacts.size(); ++i) {
        size_t root = find(i);
        auto at = std::find(rootOfGroup.begin(), rootOfGroup.end(), root);
        if (at == rootOfGroup.end()) {
            rootOfGroup.push_back(root);
            groups.emplace_back();
            at = rootOfGroup.end() - 1;
        }
        Group& g = groups[static_cast<size_t>(at - rootOfGroup.begin())];
        auto index = [&g](BillardPhysics* ball) {
            auto it = std::find(g.balls.begin(), g.balls.end(), ball);
            if (it != g.balls.end()) return static_cast<size_t>(it - g.balls.begin());
            g.balls.push_back(ball);
            return g.balls.size() - 1;
        };
        const size_t a = index(contacts[i].a);
        const size_t b = index(contacts[i].b);
        g.pairs.push_back({a, b, contacts[i].normal});
    }
    return groups;
}

void answer(const Group& g) {
    const size_t n = g.balls.size();
    std::vector<glm::vec3> start(n);
    for (size_t i = 0; i < n; ++i) start[i] = g.balls[i]->velocity();
    std::vector<size_t> order(g.pairs.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::vector<std::vector<size_t>> orders;
    if (static_cast<int>(order.size()) <= BallContactBatch::AllOrdersUpTo) {
        do orders.push_back(order);
        while (std::next_permutation(order.begin(), order.end()));
    } else {
        orders.push_back(order);
        orders.emplace_back(order.rbegin(), order.rend());
    }
    std::vector<glm::vec3> sum(n, glm::vec3(0.0f));
    std::vector<float> closing(g.pairs.size(), 0.0f);
    std::vector<bool> touched(n, false);
    for (const std::vector<size_t>& o : orders) {
        std::vector<glm::vec3> v = start;
        for (size_t k : o) {
            const Group::Pair& p = g.pairs[k];
            glm::vec3 va, vb;
            float speed = 0.0f;
            if (!GamePhysics::CollisionBallVelocity(v[p.a], v[p.b], p.normal, va, vb, speed)) continue;
            v[p.a] = va;
            v[p.b] = vb;
            touched[p.a] = touched[p.b] = true;
            closing[k] += speed;
        }
        for (size_t i = 0; i < n; ++i) sum[i] += v[i];
    }
    const float count = static_cast<float>(orders.size());
    for (size_t i = 0; i < n; ++i)
        if (touched[i]) g.balls[i]->CollisionBillard(sum[i] / count);
    if (GamePhysics::collisionBillardSound)
        for (float c : closing)
            if (c > 0.0f) GamePhysics::collisionBillardSound(c / count);
}

}  // namespace

void BallContactBatch::Add(BillardPhysics& a, BillardPhysics& b, const glm::vec3& normal) {
    for (const Contact& c : queue())
        if ((c.a == &a && c.b == &b) || (c.a == &b && c.b == &a)) return;
    queue().push_back({&a, &b, normal});
}

void BallContactBatch::Answer() {
    if (queue().empty()) return;
    std::vector<Contact> contacts;
    contacts.swap(queue());
    for (const Group& g : groupsOf(contacts)) answer(g);
}

void BallContactBatch::Watch(PhysicsWorld& world) {
    world.AddContactsDoneListener([] { Answer(); });
}

}  // namespace ZELQ
