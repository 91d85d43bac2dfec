// The ball model's settings asset: whatever it holds, every field read is finite and in range.
#include <cmath>

#include "game/physics/GamePhysics.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::WithAsset("GamePhysics.json", Fuzz::Text(data, size), [] {
        auto settings = ZELQ::GamePhysics::LoadSettingsAsset();
        if (!settings) return;
        for (float v : {settings->_g, settings->_m, settings->_R, settings->_u_s, settings->_u_r,
                        settings->_distance_scale})
            Fuzz::Check(std::isfinite(v) && v > 0.0f);
    });
    return 0;
}
