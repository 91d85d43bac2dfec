// Shared set-up of the ball model tests: settings installed for one test and put back after it.
#pragma once

#include <cmath>
#include <glm/glm.hpp>

#include "game/physics/GamePhysics.h"

namespace physics_test {

/// The built-in settings (ten world units per metre), used where exact reference values matter.
inline ZELQ::GamePhysics BuiltInSettings() { return ZELQ::GamePhysics{}; }

/// The packaged asset as the game loads it.
inline ZELQ::GamePhysics ShippedSettings() {
    auto loaded = ZELQ::GamePhysics::LoadSettingsAsset();
    return loaded ? *loaded : ZELQ::GamePhysics{};
}

/// Installs `settings` as the shared instance for the life of the scope.
class SettingsScope {
public:
    explicit SettingsScope(const ZELQ::GamePhysics& settings) : saved(ZELQ::GamePhysics::Instance()) {
        ZELQ::GamePhysics::SetInstance(settings);
    }
    ~SettingsScope() { ZELQ::GamePhysics::SetInstance(saved); }
    SettingsScope(const SettingsScope&) = delete;
    SettingsScope& operator=(const SettingsScope&) = delete;

private:
    ZELQ::GamePhysics saved;
};

inline float Length(const glm::vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

}  // namespace physics_test
