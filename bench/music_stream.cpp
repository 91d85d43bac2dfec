// Rendering music as the stream does while it plays: one second of each piece, cold (every note
// it meets is made on the way). Making the effects is measured with the start-up.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/audio/GameSounds.h"

namespace {

void BM_StreamOneSecondOfMusic(benchmark::State& state) {
    const int piece = static_cast<int>(state.range(0));
    std::vector<float> block(4096);
    for (auto _ : state) {
        state.PauseTiming();
        GameSounds sounds = GameSounds::Make();
        const AudioClip& clip = *sounds.music->_audioClipGroups[static_cast<size_t>(piece)].audioClips[0];
        state.ResumeTiming();
        for (int64_t at = 0; at < clip.sampleRate; at += 4096) clip.Render(at, block.data(), 4096);
    }
}

// Five minutes of a piece as the stream plays it, in refill-sized blocks: the steady cost of
// music, loops and forgotten notes made again included. The figure per second is "per_s".
void BM_StreamFiveMinutes(benchmark::State& state) {
    const int piece = static_cast<int>(state.range(0));
    std::vector<float> block(4096);
    const GameSounds sounds = GameSounds::Make();
    const AudioClip& clip = *sounds.music->_audioClipGroups[static_cast<size_t>(piece)].audioClips[0];
    const int64_t frames = static_cast<int64_t>(clip.sampleRate) * 300;
    for (auto _ : state)
        for (int64_t at = 0; at < frames; at += 4096) clip.Render(at, block.data(), 4096);
    state.counters["per_s"] = benchmark::Counter(300.0 * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_StreamFiveMinutes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StreamOneSecondOfMusic)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
