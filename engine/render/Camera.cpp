/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen pixels.
 * The enable and disable hooks maintain the shared list that main and AllCameras search. The
 * conversions build on each other: pixelRect gives the aspect, the aspect shapes the projection,
 * and projection times view is applied directly or inverted. Nothing is cached, so results follow
 * the current screen size and transform.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

void Camera::OnEnable() {
    // The search keeps a camera from being listed twice if the hook runs again.
    if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
}
void Camera::OnDisable() { std::erase(live, this); }
void Camera::OnDestroy() { std::erase(live, this); }

Camera* Camera::main() {
    for (Camera* c : live)
        if (c->isActiveAndEnabled() && c->gameObject().tag() == "MainCamera") return c;
    for (Camera* c : live)
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    for (Camera* c : live)
        if (c->isActiveAndEnabled()) out.push_back(c);
    // A stable sort leaves cameras of equal depth in the order they were enabled.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

glm::vec4 Camera::pixelRect() const {
    float w = float(Screen::width()), h = float(Screen::height());
    return {rect.x * w, rect.y * h, rect.z * w, rect.w * h};
}

float Camera::aspect() const {
    glm::vec4 r = pixelRect();
    return r.w > 0 ? r.z / r.w : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // The object looks along +z; GL views look along -z.
    glm::mat4 world =
        glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    // Negating z after the inverse turns a point 5 units ahead from z = 5 into z = -5. The
    // object's scale is left out of the matrix.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        // Half extents: a size of 1.24 with aspect 2 shows 2.48 units to each side.
        float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 clip = projectionMatrix() * worldToCameraMatrix() * glm::vec4(world, 1.0f);
    glm::vec3 ndc = glm::vec3(clip) / (clip.w != 0 ? clip.w : 1.0f);
    // The z returned is this distance in world units, not the projected depth, so
    // ScreenToWorldPoint can take it back.
    float dist = glm::dot(world - transform().position(), transform().forward());
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, dist};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    glm::vec4 r = pixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    glm::vec4 r = pixelRect();
    // Maps pixels to -1..1: x = 750 in a viewport 1000 wide from 0 gives 0.5. The max avoids
    // dividing by zero in an empty viewport.
    glm::vec2 ndc{(screen.x - r.x) / std::max(1.0f, r.z) * 2.0f - 1.0f,
                  (screen.y - r.y) / std::max(1.0f, r.w) * 2.0f - 1.0f};
    glm::mat4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    // The pixel is unprojected onto the near and far planes, then the point at the wanted distance
    // is interpolated between them, which serves both projections. With dn = 1, df = 11 and
    // screen.z = 6, t is 0.5.
    glm::vec4 a = inv * glm::vec4(ndc, -1.0f, 1.0f), b = inv * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 pn = glm::vec3(a) / a.w, pf = glm::vec3(b) / b.w;
    glm::vec3 eye = transform().position(), fwd = transform().forward();
    float dn = glm::dot(pn - eye, fwd), df = glm::dot(pf - eye, fwd);
    float t = df != dn ? (screen.z - dn) / (df - dn) : 0.0f;
    return pn + (pf - pn) * t;
}

std::pair<glm::vec3, glm::vec3> Camera::ScreenPointToRay(glm::vec2 screen) const {
    glm::vec3 a = ScreenToWorldPoint({screen, nearClipPlane});
    glm::vec3 b = ScreenToWorldPoint({screen, farClipPlane});
    return {a, glm::normalize(b - a)};
}
