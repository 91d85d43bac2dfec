// A contact report as one object sees it: delivered to OnCollisionEnter/Stay/Exit of the
// components on each of the two objects. Normals always point from the other body towards the
// receiving one, so a handler never flips them.
#pragma once

#include <glm/glm.hpp>
#include <vector>

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    /// World point of contact, metres (on the other body's surface for meshes, midway between the
    /// two surfaces for spheres).
    glm::vec3 point{0.0f};
    /// Unit normal pointing from the other body towards this one.
    glm::vec3 normal{0.0f};
    /// Gap between the surfaces, metres: >= 0 when touching within the contact offset, negative
    /// when overlapping.
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    /// The other collider, its body (null when static) and its object.
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    /// The other body's velocity relative to this one's, metres per second.
    glm::vec3 relativeVelocity{0.0f};
    /// Contact points; empty in an exit report.
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
    /// Copies the contact points into `out`; answers their count.
    int GetContacts(std::vector<ContactPoint>& out) const {
        out = contacts;
        return contactCount();
    }
    Transform& transform() const;
};
