#pragma once
// What the benchmarks that open a real window share: a display to open it on, the window's size
// from the benchmark's first two arguments, and the process's CPU clock (every thread, the
// software rasteriser's included).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>

#include "engine/app/Application.h"

namespace WindowBench {

// False, with the benchmark skipped, when there is no display to open a window on.
inline bool HasDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY")) return true;
    state.SkipWithError("no display (run under xvfb-run)");
    return false;
}

inline AppConfig Sized(const benchmark::State& state) {
    AppConfig cfg;
    cfg.width = int(state.range(0));
    cfg.height = int(state.range(1));
    return cfg;
}

inline double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace WindowBench
