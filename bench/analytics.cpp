// Main-thread cost of one analytics event, from the hub to the flushed line: the catalogue
// check, the facade's rules and the sink's write. With a collector the line is also queued for
// the worker (here a collector that never answers, so the queue and retries are in play).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/events/AnalyticsService.h"
#include "game/events/EventManager.h"
#include "game/events/StatisticsController.h"

namespace {

void LogGameFinish(benchmark::State& state, const std::string& collector) {
    Log::SetEnabled(false);
    auto dir = std::filesystem::temp_directory_path() / ("pp_bench_analytics_" + std::to_string(::getpid()));
    PlayerPrefs::Open(":memory:");
    AnalyticsService::Instance().Open(dir.string(), collector);
    {
        Scene scene("Bench");
        scene.CreateObject("Statistics")->AddComponent<StatisticsController>();
        EventManager* hub = scene.CreateObject("EventManager")->AddComponent<EventManager>();
        scene.Update();
        for (auto _ : state) hub->LogGameFinish(12, "fail", 3, 41.5, 4, 2);
    }
    AnalyticsService::Instance().Close();
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
    Log::SetEnabled(true);
}

void BM_LogGameFinish(benchmark::State& state) { LogGameFinish(state, ""); }
// Port 9 on loopback: nothing listens, every post fails at once and is retried later.
void BM_LogGameFinishWithCollector(benchmark::State& state) {
    LogGameFinish(state, "http://127.0.0.1:9/collect");
}

BENCHMARK(BM_LogGameFinish);
BENCHMARK(BM_LogGameFinishWithCollector);

}  // namespace
