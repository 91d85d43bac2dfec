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

}  // namespace

BENCHMARK(BM_StreamOneSecondOfMusic)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
