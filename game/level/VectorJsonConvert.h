// Vectors in data files are float arrays [x, y, z]. Short arrays read leniently so that files
// written by hand still load: fewer than 2 numbers is the zero vector, 2 numbers give z = 0.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

class VectorJsonConvert {
public:
    /// [x, y, z].
    static std::vector<float> VectorToFloat(const glm::vec3& v);
    /// [x, y].
    static std::vector<float> VectorToFloat(const glm::vec2& v);
    /// The first three numbers; (x, y, 0) from two; zero from fewer.
    static glm::vec3 FloatToVector3(const std::vector<float>& a);
    /// x and y of FloatToVector3.
    static glm::vec2 FloatToVector2(const std::vector<float>& a);
};
