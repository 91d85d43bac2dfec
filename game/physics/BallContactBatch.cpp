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

// Balls of one group and their contacts, as indices into the group's ball list.
struct Group {
    std::vector<BillardPhysics*> balls;
    struct Pair {
        size_t a, b;
        glm::vec3 normal;
    };
    std::vector<Pair> pairs;
};

// Every list the batch works in keeps its storage from step to step: a break answers contacts
// every step, and allocating for each would cost more than the rule itself.
struct Work {
    std::vector<Contact> queue;     // this step's contacts, as they come
    std::vector<Contact> contacts;  // the ones being answered
    std::vector<size_t> parent;
    std::vector<size_t> rootOfGroup;
    std::vector<Group> groups;  // the first `groupCount` are this step's
    size_t groupCount = 0;
    std::vector<glm::vec3> start, sum, v;
    std::vector<float> closing;
    std::vector<bool> touched;
    std::vector<size_t> order;
};

Work& work() {
    static Work w;
    return w;
}

void groupsOf(Work& w) {
    const std::vector<Contact>& contacts = w.contacts;
    // Union-find over the contacts: two contacts are in one group when they share a ball.
    std::vector<size_t>& parent = w.parent;
    parent.resize(contacts.size());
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
    w.rootOfGroup.clear();
    w.groupCount = 0;
    for (size_t i = 0; i < contacts.size(); ++i) {
        size_t root = find(i);
        auto at = std::find(w.rootOfGroup.begin(), w.rootOfGroup.end(), root);
        if (at == w.rootOfGroup.end()) {
            w.rootOfGroup.push_back(root);
            if (w.groupCount == w.groups.size()) w.groups.emplace_back();
            Group& fresh = w.groups[w.groupCount++];
            fresh.balls.clear();
            fresh.pairs.clear();
            at = w.rootOfGroup.end() - 1;
        }
        Group& g = w.groups[static_cast<size_t>(at - w.rootOfGroup.begin())];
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
}

// The pairwise rule over the group's contacts in the order `o`, from the start velocities; adds
// each ball's result to `sum`.
void play(Work& w, const Group& g, const std::vector<size_t>& o) {
    w.v.assign(w.start.begin(), w.start.end());
    for (size_t k : o) {
        const Group::Pair& p = g.pairs[k];
        glm::vec3 va, vb;
        float speed = 0.0f;
        if (!GamePhysics::CollisionBallVelocity(w.v[p.a], w.v[p.b], p.normal, va, vb, speed)) continue;
        w.v[p.a] = va;
        w.v[p.b] = vb;
        w.touched[p.a] = w.touched[p.b] = true;
        w.closing[k] += speed;
    }
    for (size_t i = 0; i < w.v.size(); ++i) w.sum[i] += w.v[i];
}

void answer(Work& w, const Group& g) {
    const size_t n = g.balls.size();
    w.start.resize(n);
    for (size_t i = 0; i < n; ++i) w.start[i] = g.balls[i]->velocity();
    w.sum.assign(n, glm::vec3(0.0f));
    w.closing.assign(g.pairs.size(), 0.0f);
    w.touched.assign(n, false);
    std::vector<size_t>& order = w.order;
    order.resize(g.pairs.size());
    std::iota(order.begin(), order.end(), size_t{0});
    size_t orders = 0;
    if (static_cast<int>(order.size()) <= BallContactBatch::AllOrdersUpTo) {
        do {
            play(w, g, order);
            ++orders;
        } while (std::next_permutation(order.begin(), order.end()));
    } else {
        play(w, g, order);
        std::reverse(order.begin(), order.end());
        play(w, g, order);
        orders = 2;
    }
    const float count = static_cast<float>(orders);
    for (size_t i = 0; i < n; ++i)
        if (w.touched[i]) g.balls[i]->CollisionBillard(w.sum[i] / count);
    if (GamePhysics::collisionBillardSound)
        for (float c : w.closing)
            if (c > 0.0f) GamePhysics::collisionBillardSound(c / count);
}

}  // namespace

void BallContactBatch::Add(BillardPhysics& a, BillardPhysics& b, const glm::vec3& normal) {
    for (const Contact& c : work().queue)
        if ((c.a == &a && c.b == &b) || (c.a == &b && c.b == &a)) return;
    work().queue.push_back({&a, &b, normal});
}

void BallContactBatch::Answer() {
    Work& w = work();
    if (w.queue.empty()) return;
    // Taken out of the queue first: contacts that come while these are answered wait for the next.
    w.contacts.swap(w.queue);
    w.queue.clear();
    groupsOf(w);
    for (size_t k = 0; k < w.groupCount; ++k) answer(w, w.groups[k]);
}

void BallContactBatch::Watch(PhysicsWorld& world) {
    // Every ball asks, and one answer per step answers them all: the world watched last is not
    // watched again (a second listener would only find the queue empty).
    static uint64_t watched = 0;
    if (world.serial() == watched) return;
    watched = world.serial();
    world.AddContactsDoneListener([] { Answer(); });
}

}  // namespace ZELQ
