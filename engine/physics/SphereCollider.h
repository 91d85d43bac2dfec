// A sphere: the collider of every ball and of the pocket triggers.
#pragma once

#include "engine/physics/Collider.h"

class SphereCollider : public Collider {
public:
    Shape shape() const override { return Shape::Sphere; }

    /// Centre in the object's local space, metres.
    glm::vec3 center() const { return localCenter; }
    void SetCenter(const glm::vec3& c) {
        localCenter = c;
        ShapeChanged();
    }
    /// Radius in the object's local space, metres (a pool ball: 0.028575).
    float radius() const { return localRadius; }
    void SetRadius(float r) {
        localRadius = r > 0.0f ? r : 0.0f;
        ShapeChanged();
    }

    /// World-space centre and radius (scaled by the largest axis of the object's scale).
    glm::vec3 worldCenter() const;
    float worldRadius() const;

    glm::vec3 ClosestPoint(const glm::vec3& worldPoint) const override;

private:
    glm::vec3 localCenter{0.0f};
    float localRadius = 0.5f;
};
