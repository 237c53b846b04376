// Start-up cost of the game's art: reading every sprite file of the shipped content and
// rasterising each sprite once at its own size, as the renderer does before a sprite's first draw.

#include "platform/core/Log.h"
#include "platform/render/SpriteLibrary.h"

#include <benchmark/benchmark.h>
#include <filesystem>

using namespace platform;

namespace {

const std::filesystem::path SPRITES = std::filesystem::path(LOOTGUARD_CONTENT_DIR) / "sprites";

void BM_LoadEverySprite(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    for (auto _ : state) {
        SpriteLibrary library;
        if (Status loaded = library.LoadFolder(SPRITES); !loaded)
            state.SkipWithError(loaded.ErrorText().c_str());
        benchmark::DoNotOptimize(library.Size());
    }
}
BENCHMARK(BM_LoadEverySprite)->Unit(benchmark::kMillisecond);

void BM_RasteriseEverySprite(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    SpriteLibrary library;
    if (Status loaded = library.LoadFolder(SPRITES); !loaded) state.SkipWithError(loaded.ErrorText().c_str());
    std::size_t pixels = 0;
    for (auto _ : state) {
        for (const std::string& name : library.Names()) {
            const Bitmap bitmap = library.Find(name)->Rasterise(1.0f);
            pixels += bitmap.pixels.size();
            benchmark::DoNotOptimize(bitmap.pixels.data());
        }
    }
    state.counters["sprites"] = static_cast<double>(library.Size());
    state.counters["pixels/iter"] =
        benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RasteriseEverySprite)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
