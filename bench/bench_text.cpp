// Building the texture of one label, from a short counter to a text far longer than any label
// shows: the cost must stay bounded by what fits the texture, not grow with the text.

#include "platform/core/Log.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/TextCache.h"

#include <benchmark/benchmark.h>
#include <string>

using namespace platform;

namespace {

void BM_LabelBuild(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    auto renderer = SdlRenderer::Offscreen(16, 16);
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    TextCache cache(*renderer.Value());
    if (!cache.HasFont()) {
        state.SkipWithError("no system font");
        return;
    }
    std::string text;
    while (text.size() < static_cast<std::size_t>(state.range(0)))
        text += "abcdefghi ";
    std::uint64_t built = 0;
    for (auto _ : state) {
        text[0] = static_cast<char>('0' + built++ % 10); // no cache hit: the entry is gone below
        benchmark::DoNotOptimize(cache.Get(text, 36, Color::White(), true));
        for (std::uint64_t frame = 0; frame <= TextCache::EVICT_AFTER_FRAMES + 1; ++frame)
            cache.EndFrame();
    }
    state.counters["characters"] = static_cast<double>(text.size());
}

} // namespace

BENCHMARK(BM_LabelBuild)->Arg(10)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
