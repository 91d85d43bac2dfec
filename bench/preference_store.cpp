// What a write-through preference costs: every Set is one committed SQLite transaction in WAL mode
// with synchronous=NORMAL, on a file in the temporary folder. Reads go to the database too.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "game/progress/ApplicationModel.h"

namespace fs = std::filesystem;

namespace {

struct TempStore {
    TempStore() {
        std::string pattern = (fs::temp_directory_path() / "pp-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        store.Open((dir / "prefs.sqlite").string());
    }
    ~TempStore() {
        store.Close();
        fs::remove_all(dir);
    }
    fs::path dir;
    PreferenceStore store;
};

void BM_SetInt(benchmark::State& state) {
    TempStore t;
    int32_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(t.store.SetInt("CurrentCoin", ++i));
}
BENCHMARK(BM_SetInt);

void BM_SetFloatTime(benchmark::State& state) {
    TempStore t;
    float v = 1766491237.0f;
    for (auto _ : state) benchmark::DoNotOptimize(t.store.SetFloat("LifeSaveStart", v += 900.0f));
}
BENCHMARK(BM_SetFloatTime);

void BM_GetInt(benchmark::State& state) {
    TempStore t;
    t.store.SetInt("CurrentLevel", 12);
    for (auto _ : state) benchmark::DoNotOptimize(t.store.GetInt("CurrentLevel", 1));
}
BENCHMARK(BM_GetInt);

// A whole progress load at start-up: every key of the progress record read from a filled store.
void BM_ProgressLoad(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "pp-bench-XXXXXX").string();
    fs::path dir = mkdtemp(pattern.data());
    Log::SetEnabled(false);  // the load's own log lines would be most of the cost
    PlayerPrefs::OpenIn(dir.string());
    ApplicationModel::Reload();
    ApplicationModel::AddCoin(40);
    ApplicationModel::MarkeCueSkin(1003);
    for (auto _ : state) ApplicationModel::Reload();
    PlayerPrefs::Close();
    fs::remove_all(dir);
    Log::SetEnabled(true);
}
BENCHMARK(BM_ProgressLoad);

}  // namespace
