/*
 * Turns glm vectors into the float lists of data files and back; the two-component read goes
 * through the three-component one, so a lone {5} gives (0, 0), not (5, 0).
 */
#include "game/level/VectorJsonConvert.h"

std::vector<float> VectorJsonConvert::VectorToFloat(const glm::vec3& v) { return {v.x, v.y, v.z}; }

std::vector<float> VectorJsonConvert::VectorToFloat(const glm::vec2& v) { return {v.x, v.y}; }

glm::vec3 VectorJsonConvert::FloatToVector3(const std::vector<float>& a) {
    if (a.size() < 2) return glm::vec3(0.0f);
    if (a.size() == 2) return glm::vec3(a[0], a[1], 0.0f);
    return glm::vec3(a[0], a[1], a[2]);
}

glm::vec2 VectorJsonConvert::FloatToVector2(const std::vector<float>& a) {
    glm::vec3 v = FloatToVector3(a);
    return glm::vec2(v.x, v.y);
}
