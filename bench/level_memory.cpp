// Resident memory of a level in play, split between the game and the GL driver. Each case runs
// in a child process of its own, so one case's peak does not count in the next: level 153 opened
// headless (no GL: what the game itself holds) and in a window (Xvfb, Mesa), balls rolling for
// two seconds of frames, then the process's /proc/self/smaps is read. The driver's part is the
// window's resident memory less the headless one's at the same size. The phone budget: the
// game's part under 60 MB. Counters in MB: rss (resident now), peak (high-water mark), anon
// (anonymous: heaps, buffers), code (file-backed: the program and its libraries), heap (malloc's
// bytes in use), textures (picture pixels kept on the CPU).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "RollingLevel.h"
#include "WindowBench.h"
#include "engine/render/Texture.h"

namespace {

constexpr int fields = 6;
using Figures = std::array<double, fields>;  // rss, peak, anon, code, heap, textures (MB)

double megabytes(double kb) { return kb / 1024.0; }

Figures readSelf() {
    Figures f{};
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool file = false;
    while (std::getline(smaps, line)) {
        if (line.empty()) continue;
        // A mapping's header starts with its address range; its path, if any, is the sixth field.
        if (std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < line.find(' ')) {
            std::istringstream h(line);
            std::string range, perms, offset, dev, inode, path;
            h >> range >> perms >> offset >> dev >> inode >> path;
            file = !path.empty() && path[0] == '/';
            continue;
        }
        if (line.rfind("Rss:", 0) == 0) {
            const double kb = std::atof(line.c_str() + 4);
            f[0] += kb;
            f[file ? 3 : 2] += kb;
        }
    }
    std::ifstream status("/proc/self/status");
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) f[1] = std::atof(line.c_str() + 6);
    for (int i = 0; i < 4; ++i) f[i] = megabytes(f[i]);
    const struct mallinfo2 m = mallinfo2();
    f[4] = double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
    f[5] = double(Texture::BytesOnCpu()) / (1024.0 * 1024.0);
    return f;
}

// Runs the level in a child and answers its figures; `ok` false when the child failed.
Figures measure(bool headless, int width, int height, bool& ok) {
    int fd[2];
    ok = false;
    if (pipe(fd) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(fd[0]);
        AppConfig cfg;
        cfg.headless = headless;
        cfg.width = width;
        cfg.height = height;
        cfg.sound = SoundOutput::Off;
        Figures f{};
        bool opened = false;
        {
            auto* app = new Application(cfg);  // left to the exit: the figures are read live
            opened = RollingLevel::Open(*app);
            if (opened) {
                app->SetTargetFrameRate(100000);
                for (int i = 0; i < 120; ++i) {
                    RollingLevel::KeepRolling();
                    app->Frame();
                }
                f = readSelf();
            }
        }
        const bool sent = opened && write(fd[1], f.data(), sizeof f) == ssize_t(sizeof f);
        _exit(sent ? 0 : 1);
    }
    close(fd[1]);
    Figures f{};
    const bool got = child > 0 && read(fd[0], f.data(), sizeof f) == ssize_t(sizeof f);
    close(fd[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    ok = got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return f;
}

void report(benchmark::State& state, const std::string& prefix, const Figures& f) {
    static const char* names[fields] = {"rss", "peak", "anon", "code", "heap", "textures"};
    for (int i = 0; i < fields; ++i) state.counters[prefix + names[i]] = f[size_t(i)];
}

void BM_LevelMemory(benchmark::State& state) {
    if (!WindowBench::HasDisplay(state)) return;
    const int w = int(state.range(0)), h = int(state.range(1));
    Figures game{}, window{};
    for (auto _ : state) {
        bool okGame = false, okWindow = false;
        game = measure(true, w, h, okGame);
        window = measure(false, w, h, okWindow);
        if (!okGame || !okWindow) {
            state.SkipWithError("the level does not start (set PP_ASSETS to the build's assets)");
            return;
        }
    }
    report(state, "game_", game);
    report(state, "window_", window);
    state.counters["driver"] = window[0] - game[0];
}
BENCHMARK(BM_LevelMemory)
    ->ArgNames({"w", "h"})
    ->Args({405, 720})
    ->Args({1080, 1920})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
