// Shared scene pieces for the physics tests: balls, upright wall ribbons and a recorder of the
// reports an object receives.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

constexpr float kR = 0.028575f;  // a pool ball
constexpr float kDt = 0.02f;

inline AppConfig Headless() {
    AppConfig c;
    c.headless = true;
    return c;
}

/// Everything an object is told, in order ("enter:wall", "stay:ball", "exit:wall", "tenter:pocket").
struct Recorder : Component {
    std::vector<std::string> events;
    std::vector<Collision> collisions;  // every report, as received
    void OnCollisionEnter(const Collision& c) override { Note("enter", c); }
    void OnCollisionStay(const Collision& c) override { Note("stay", c); }
    void OnCollisionExit(const Collision& c) override { Note("exit", c); }
    void OnTriggerEnter(Collider& o) override { events.push_back("tenter:" + o.gameObject().name()); }
    void OnTriggerStay(Collider& o) override { events.push_back("tstay:" + o.gameObject().name()); }
    void OnTriggerExit(Collider& o) override { events.push_back("texit:" + o.gameObject().name()); }
    int Count(const std::string& e) const {
        int n = 0;
        for (auto& s : events) n += s == e;
        return n;
    }

private:
    void Note(const char* kind, const Collision& c) {
        events.push_back(std::string(kind) + ":" + c.gameObject->name());
        collisions.push_back(c);
    }
};

/// Turns a ball's velocity away from every surface it touches (a mirror bounce in the table plane),
/// so the world can be run for a long time without the game's ball model.
struct Bouncer : Component {
    void OnCollisionEnter(const Collision& c) override { Bounce(c); }
    void OnCollisionStay(const Collision& c) override { Bounce(c); }
    void Bounce(const Collision& c) {
        auto* body = GetComponent<Rigidbody>();
        for (const ContactPoint& p : c.contacts) {
            glm::vec3 n(p.normal.x, 0.0f, p.normal.z);
            if (glm::length(n) < 1e-6f) continue;
            n = glm::normalize(n);
            glm::vec3 v = body->velocity();
            float vn = glm::dot(v, n);
            if (vn < 0.0f) body->SetVelocity(v - 2.0f * vn * n);
        }
    }
};

inline GameObject* MakeBall(Scene& scene, const std::string& name, glm::vec3 at,
                            glm::vec3 velocity = glm::vec3(0.0f), int layer = 8) {
    GameObject* go = scene.CreateObject(name);
    go->SetLayer(layer);
    go->transform().SetPosition(at);
    auto* body = go->AddComponent<Rigidbody>();
    body->SetMass(0.170097f);
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->SetRadius(kR);
    body->SetVelocity(velocity);
    return go;
}

/// An upright ribbon through the points (x, z), from y = -height to +height, the way the table
/// builds its cushion; `closed` joins the last point back to the first.
inline GameObject* MakeRibbon(Scene& scene, const std::string& name, const std::vector<glm::vec2>& line,
                              bool closed, float height = 0.02f, int layer = 10) {
    std::vector<glm::vec3> v;
    for (glm::vec2 p : line) {
        v.push_back({p.x, -height, p.y});
        v.push_back({p.x, height, p.y});
    }
    std::vector<int> idx;
    int n = static_cast<int>(line.size());
    int segments = closed ? n : n - 1;
    for (int s = 0; s < segments; ++s) {
        int j = 2 * s, k = 2 * ((s + 1) % n);
        idx.insert(idx.end(), {j, j + 1, k, k + 1, k, j + 1});
    }
    GameObject* go = scene.CreateObject(name);
    go->SetLayer(layer);
    go->AddComponent<MeshCollider>()->SetMesh(v, idx);
    return go;
}

/// A closed polygon of `segments` points on an ellipse with half-axes a (x) and b (z).
inline std::vector<glm::vec2> Ellipse(float a, float b, int segments) {
    std::vector<glm::vec2> out;
    for (int i = 0; i < segments; ++i) {
        float t = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({a * std::cos(t), b * std::sin(t)});
    }
    return out;
}

}  // namespace physics_test
