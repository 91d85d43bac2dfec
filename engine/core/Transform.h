// Position, rotation and scale of a scene object, relative to its parent, with the parent and its
// ordered children. Euler angles are degrees applied in Z, then X, then Y order, brought into
// [0, 360) when read, which the game's angle arithmetic relies on.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner; }

    glm::vec3 localPosition() const { return localPos; }
    void SetLocalPosition(const glm::vec3& p) {
        localPos = p;
        Touch();
    }
    glm::quat localRotation() const { return localRot; }
    void SetLocalRotation(const glm::quat& q) {
        localRot = glm::normalize(q);
        Touch();
    }
    glm::vec3 localScale() const { return localScl; }
    void SetLocalScale(const glm::vec3& s) {
        localScl = s;
        Touch();
    }
    glm::vec3 localEulerAngles() const { return ToEuler(localRot); }
    /// Puts back a local pose read earlier, bit for bit (no normalising).
    void RestoreLocalPose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
        localPos = position;
        localRot = rotation;
        localScl = scale;
        Touch();
    }
    void SetLocalEulerAngles(const glm::vec3& degrees) {
        localRot = FromEuler(degrees);
        Touch();
    }

    /// World-space pose (inline: the physics world and the ball model read and set it every step).
    glm::vec3 position() const { return parentTf ? parentTf->TransformPoint(localPos) : localPos; }
    void SetPosition(const glm::vec3& p) {
        localPos = parentTf ? parentTf->InverseTransformPoint(p) : p;
        Touch();
    }
    glm::quat rotation() const {
        return parentTf ? glm::normalize(parentTf->rotation() * localRot) : localRot;
    }
    void SetRotation(const glm::quat& q) {
        localRot = parentTf ? glm::normalize(glm::inverse(parentTf->rotation()) * q) : glm::normalize(q);
        Touch();
    }
    glm::vec3 eulerAngles() const { return ToEuler(rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEuler(degrees)); }
    /// World scale as the product of local scales (no shear).
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    void SetForward(const glm::vec3& direction);

    /// Turns the object so that forward points at `target`, keeping `worldUp` up where possible.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void Translate(const glm::vec3& worldOffset) { SetPosition(position() + worldOffset); }
    /// Rotates by Euler degrees about the object's own axes.
    void Rotate(const glm::vec3& eulerDegrees) { SetLocalRotation(localRot * FromEuler(eulerDegrees)); }

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

    /// A stamp of the world pose: it changes whenever this transform's local pose, its parent or
    /// any ancestor's pose changes, so an equal stamp means the world pose computed before still
    /// holds (the physics world keeps resting shapes on it).
    uint64_t poseStamp() const {
        uint64_t stamp = version;
        for (const Transform* t = parentTf; t; t = t->parentTf)
            stamp = stamp > t->version ? stamp : t->version;
        return stamp;
    }

    /// The clock the stamps come from: while it reads the same, no transform anywhere changed
    /// (a new one counts as a change).
    static uint64_t PoseClock() { return poseClock; }

    Transform* parent() const { return parentTf; }
    /// Re-parents; with `worldPositionStays` the world pose is kept, otherwise the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    /// Finds a direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    Transform* root();
    bool IsChildOf(const Transform& other) const;

    /// Quaternion from Euler degrees applied Z, then X, then Y.
    static glm::quat FromEuler(const glm::vec3& degrees);
    /// Euler degrees (Z-X-Y order) of a rotation, each in [0, 360).
    static glm::vec3 ToEuler(const glm::quat& q);

private:
    friend class GameObject;
    friend class Scene;
    void DetachFromParent();
    // Every change takes a new value from one clock, so the largest along the parent chain tells
    // whether anything on it changed.
    void Touch() { version = ++poseClock; }

    GameObject* owner;
    Transform* parentTf = nullptr;
    std::vector<Transform*> children;
    glm::vec3 localPos{0.0f};
    glm::quat localRot{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScl{1.0f};
    static inline uint64_t poseClock = 0;
    uint64_t version = ++poseClock;
};
