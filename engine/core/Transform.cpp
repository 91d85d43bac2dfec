/*
 * Works out world poses on demand by walking up the parent chain, since only local values are
 * stored, and turns world values back into local ones when they are set. A parent's child list and
 * each child's parent pointer mirror each other, so they have to change together. Changes to the
 * pose or the parent end in Touch, which keeps pose stamps honest.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace {
float Wrap360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360 in float; this brings it back to 0.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}
}  // namespace

glm::vec3 Transform::lossyScale() const { return parentTf ? parentTf->lossyScale() * localScl : localScl; }

void Transform::SetForward(const glm::vec3& direction) {
    if (glm::length(direction) < 1e-12f) return;
    LookAt(position() + direction);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 f = target - position();
    if (glm::length(f) < 1e-12f) return;
    f = glm::normalize(f);
    glm::vec3 up = worldUp;
    // With up parallel to the view direction (or zero) the cross product vanishes and normalising
    // it would give NaN. World Y stands in, or Z when looking nearly straight up or down.
    if (glm::length(glm::cross(up, f)) < 1e-6f)
        up = std::fabs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
    glm::vec3 r = glm::normalize(glm::cross(up, f));
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);  // columns: right, up, forward
    SetRotation(glm::quat_cast(basis));
}

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPos) * glm::mat4_cast(localRot) *
                  glm::scale(glm::mat4(1.0f), localScl);
    return parentTf ? parentTf->localToWorldMatrix() * m : m;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    glm::vec3 local = localPos + localRot * (localScl * p);
    return parentTf ? parentTf->TransformPoint(local) : local;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    // Undoes TransformPoint from the outside in: ancestors first, then offset, rotation and scale.
    // Unrotated at x = 1 with scale 2, a world x of 5 becomes (5 - 1) / 2 = 2. An axis scaled to
    // zero cannot be inverted and answers 0.
    glm::vec3 inParent = parentTf ? parentTf->InverseTransformPoint(p) : p;
    glm::vec3 unrotated = glm::inverse(localRot) * (inParent - localPos);
    auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safeDiv(unrotated.x, localScl.x), safeDiv(unrotated.y, localScl.y),
            safeDiv(unrotated.z, localScl.z)};
}

// Leaves the local pose as it is, so the world pose may jump; SetParent reads the world values
// beforehand for that reason.
void Transform::DetachFromParent() {
    if (!parentTf) return;
    auto& siblings = parentTf->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parentTf = nullptr;
    Touch();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTf) return;
    // A cycle would make the walks up the parent chain endless.
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // no cycles
    bool wasActive = owner->activeInHierarchy();
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    DetachFromParent();
    parentTf = newParent;
    if (newParent) newParent->children.push_back(this);
    if (worldPositionStays) {
        // The setters convert through parentTf, so the new parent has to be in place by now.
        SetPosition(worldPos);
        SetRotation(worldRot);
        glm::vec3 ps = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
        // World scale 2 under a parent of scale 4 becomes 0.5 locally; under a zero scale the
        // world value is kept as the local one.
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        localScl = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    Touch();
    // Comes last, once the links are final, and passes on the active state from before the move,
    // which can no longer be read here.
    owner->HierarchyChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parentTf) return 0;
    auto& s = parentTf->children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parentTf) return;
    auto& s = parentTf->children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index counts positions with this child already taken out: moving A to 1 in A, B, C gives
    // B, A, C.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parentTf) SetSiblingIndex(parentTf->childCount());
}

// Takes the first child with a matching name at each level and does not go back to try a later
// namesake. An empty path answers this transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children) {
            if (c->gameObject().name() == name) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parentTf) t = t->parentTf;
    return t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parentTf)
        if (t == &other) return true;
    return false;
}

glm::quat Transform::FromEuler(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    // For M = Ry * Rx * Rz: M[1][2] = -sin x, M[0][2]/M[2][2] give y, M[1][0]/M[1][1] give z
    // (row, column); glm stores columns, so m[c][r].
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin would give NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same axis and cannot be told
        // apart, so z is set to 0 and y takes the whole turn: x 90, y 30, z 10 reads back as 90,
        // 20, 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}
