// Cost of aiming on a real level: one guide-line recast (sphere cast, three strips, colours) as
// every turn of the cue pays it, and one whole frame of the player's turn while a finger drags
// the cue round.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Input.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/cue/CueController.h"
#include "game/level/ShotPlayer.h"

namespace {

bool StartLevel(ShotPlayer& player) {
    std::string error;
    return player.Start(1, 1001, error) && CueController::Instance();
}

void BM_GuideLineRecast(benchmark::State& state) {
    Log::SetEnabled(false);
    ShotPlayer player;
    if (!StartLevel(player)) {
        state.SkipWithError("level 1 does not start");
        return;
    }
    CueController* cue = CueController::Instance();
    float yaw = 0.0f;
    for (auto _ : state) {
        yaw = std::fmod(yaw + 0.7f, 360.0f);
        cue->SetYaw(yaw);  // turns and recasts
        benchmark::DoNotOptimize(cue->NeedFixFirstHit());
    }
    Log::SetEnabled(true);
}

void BM_DragFrame(benchmark::State& state) {
    Log::SetEnabled(false);
    ShotPlayer player;
    if (!StartLevel(player)) {
        state.SkipWithError("level 1 does not start");
        return;
    }
    CueController* cue = CueController::Instance();
    const glm::vec3 centre = cue->transform().position();
    auto screen = [](glm::vec3 p) {
        const glm::vec3 s = Camera::main()->WorldToScreenPoint(p);
        return glm::vec2(s.x, s.y);
    };
    float a = 0.0f;
    Input::Press(screen(centre + glm::vec3(0.2f, 0.0f, 0.0f)));
    player.app().Frame();
    for (auto _ : state) {
        a += 0.01f;
        Input::Move(screen(centre + 0.2f * glm::vec3(std::cos(a), 0.0f, std::sin(a))));
        player.app().Frame();
    }
    Input::Reset();
    Log::SetEnabled(true);
}

BENCHMARK(BM_GuideLineRecast);
BENCHMARK(BM_DragFrame);

}  // namespace
