// The graphs' tween engine against tweeny doing the same work: 100,000 running tweens with mixed
// easing curves, each reporting its value to a callback that writes one float, advanced one frame
// at a time. Reported per tween step, with heap allocations per frame; the ratio benchmark times
// both in the same iterations ("x_tweeny", ours over tweeny's). Then a steady stream of 1,000
// tweens started and completed every frame, counting allocations once the pool is warm, and each
// easing curve's cost per evaluation.

#include "vyre/tween/EaseFunctions.h"
#include "vyre/tween/VyreTween.h"
#include "vyre/tween/VyreTweenCore.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <rttr/type>
#include <tweeny/tweeny.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace {

// Wraps two tween engines in types of the same shape, where the constructor starts the tweens and
// Frame() advances them by one step, so each benchmark loop reads alike for both. Every tween
// writes into its own slot of a sinks vector, which the loops hand to DoNotOptimize. Our engine's
// tweens are reached through calls without an instance, so a benchmark that starts some must end
// with CleanAll, while tweeny's are plain values owned by their wrapper. The last two benchmarks
// skip the wrappers and call our engine directly.
constexpr int TWEENS = 100000;
// CurveOf and BM_EaseCurve cast 0 to 24 straight to EaseType, so this must match the enum's
// values. With 100,000 tweens each curve gets 4,000.
constexpr int CURVES = 25;
constexpr float FRAME_SECONDS = 1.0f / 60.0f;
// Must stay an integer: tweeny's step() takes integers as milliseconds but a float as a fraction
// of the whole tween.
constexpr int FRAME_MS = 16;
// Long enough that no tween finishes while a benchmark runs: every step is a moving-phase step.
constexpr float LIFETIME_SECONDS = 100000.0f;

// Cycles through the curves, so 27 gives curve 2. A negative i would give a negative remainder and
// no valid curve.
Vyre::EaseType CurveOf(int i) {
    return static_cast<Vyre::EaseType>(i % CURVES);
}

// Our tweens: started as a node starts them, each writing its value into sinks[i].
class OurTweens {
public:
    // The vector gets its full size before any tween starts, because each callback keeps a raw
    // pointer into it. Growing it later would leave those pointers dangling.
    explicit OurTweens(int count) : sinks(static_cast<std::size_t>(count), 0.0f) {
        for (int i = 0; i < count; ++i) {
            float* sink = &sinks[static_cast<std::size_t>(i)];
            Vyre::VyreTween::To(nullptr, 0.0f, 1.0f, LIFETIME_SECONDS)
                ->SetEase(CurveOf(i))
                ->OnUpdate([sink](float v) { *sink = v; })
                ->Start();
        }
    }
    // The body runs before sinks is freed, so no callback outlives the float it writes to. It
    // clears the whole engine, so two of these objects must not be alive at once.
    ~OurTweens() { Vyre::VyreTween::CleanAll(); }
    void Frame() { Vyre::VyreTweenCore::UpdateInternal(FRAME_SECONDS); }
    std::vector<float> sinks;
};

// tweeny's equivalent of each of our curves.
tweeny::tween<float> TweenyOf(int curve, std::uint32_t ms) {
    auto t = tweeny::from(0.0f).to(1.0f).during(ms);
    using e = tweeny::easing;
    // Curves are matched by name, so the two libraries need not number them alike.
    switch (static_cast<Vyre::EaseType>(curve)) {
    case Vyre::EaseType::LINEAR:
        return t.via(e::linear);
    case Vyre::EaseType::CUBIC_IN:
        return t.via(e::cubicIn);
    case Vyre::EaseType::CUBIC_OUT:
        return t.via(e::cubicOut);
    case Vyre::EaseType::CUBIC_INOUT:
        return t.via(e::cubicInOut);
    case Vyre::EaseType::QUAD_IN:
        return t.via(e::quadraticIn);
    case Vyre::EaseType::QUAD_OUT:
        return t.via(e::quadraticOut);
    case Vyre::EaseType::QUAD_INOUT:
        return t.via(e::quadraticInOut);
    case Vyre::EaseType::QUART_IN:
        return t.via(e::quarticIn);
    case Vyre::EaseType::QUART_OUT:
        return t.via(e::quarticOut);
    case Vyre::EaseType::QUART_INOUT:
        return t.via(e::quarticInOut);
    case Vyre::EaseType::QUINT_IN:
        return t.via(e::quinticIn);
    case Vyre::EaseType::QUINT_OUT:
        return t.via(e::quinticOut);
    case Vyre::EaseType::QUINT_INOUT:
        return t.via(e::quinticInOut);
    case Vyre::EaseType::EXPO_IN:
        return t.via(e::exponentialIn);
    case Vyre::EaseType::EXPO_OUT:
        return t.via(e::exponentialOut);
    case Vyre::EaseType::EXPO_INOUT:
        return t.via(e::exponentialInOut);
    case Vyre::EaseType::SINE_IN:
        return t.via(e::sinusoidalIn);
    case Vyre::EaseType::SINE_OUT:
        return t.via(e::sinusoidalOut);
    case Vyre::EaseType::SINE_INOUT:
        return t.via(e::sinusoidalInOut);
    case Vyre::EaseType::BACK_IN:
        return t.via(e::backIn);
    case Vyre::EaseType::BACK_OUT:
        return t.via(e::backOut);
    case Vyre::EaseType::BACK_INOUT:
        return t.via(e::backInOut);
    case Vyre::EaseType::BOUNCE_IN:
        return t.via(e::bounceIn);
    case Vyre::EaseType::BOUNCE_OUT:
        return t.via(e::bounceOut);
    // The 24 cases above leave one of the 25 curves for this branch. A curve added to the enum
    // would also land here until it gets its own case.
    default:
        return t.via(e::bounceInOut);
    }
}

class TweenyTweens {
public:
    explicit TweenyTweens(int count) : sinks(static_cast<std::size_t>(count), 0.0f) {
        tweens.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            float* sink = &sinks[static_cast<std::size_t>(i)];
            // 100,000 s becomes 100,000,000 ms, which fits 32 bits and lasts 6.25 million frames
            // of 16 ms.
            tweens.push_back(TweenyOf(i % CURVES, static_cast<std::uint32_t>(LIFETIME_SECONDS * 1000.0f)));
            tweens.back().onStep([sink](float v) {
                *sink = v;
                // Returning true would make tweeny drop the callback after its first step.
                return false;
            });
        }
    }
    void Frame() {
        for (auto& t : tweens)
            t.step(FRAME_MS);
    }
    std::vector<tweeny::tween<float>> tweens;
    std::vector<float> sinks;
};

// Call it after the timing loop, when state.iterations() holds the final count it divides by.
void SetStepCounters(benchmark::State& state, std::uint64_t allocations) {
    const double steps = static_cast<double>(state.iterations()) * TWEENS;
    // A rate inverted is seconds per step, so a 2 ms frame over 100,000 tweens gives 2e-8, printed
    // as 20n.
    state.counters["ns_per_tween_step"] =
        benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_Advance100kTweens_Ours(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    platform::World world;
    // Declared after the world, so it is destroyed first and CleanAll runs while the world still
    // exists.
    OurTweens ours(TWEENS);
    // One frame outside the loop keeps any work special to a tween's first step out of the time
    // and the allocation count.
    ours.Frame();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        ours.Frame();
        // Read straight after the frame, so nothing later in the iteration is counted.
        allocations += scope.Count();
        benchmark::DoNotOptimize(ours.sinks.data());
    }
    SetStepCounters(state, allocations);
}
BENCHMARK(BM_Advance100kTweens_Ours)->Unit(benchmark::kMillisecond);

void BM_Advance100kTweens_Tweeny(benchmark::State& state) {
    TweenyTweens theirs(TWEENS);
    theirs.Frame();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        theirs.Frame();
        allocations += scope.Count();
        benchmark::DoNotOptimize(theirs.sinks.data());
    }
    SetStepCounters(state, allocations);
}
BENCHMARK(BM_Advance100kTweens_Tweeny)->Unit(benchmark::kMillisecond);

// Both engines frame by frame in the same iterations, so the ratio sees the same machine load.
void BM_Advance100kTweens_Ratio(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    platform::World world;
    OurTweens ours(TWEENS);
    TweenyTweens theirs(TWEENS);
    double oursSeconds = 0.0, theirsSeconds = 0.0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ours.Frame();
        // One reading ends our frame and starts tweeny's, so no time falls between the two.
        const auto t1 = Clock::now();
        theirs.Frame();
        const auto t2 = Clock::now();
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        theirsSeconds += std::chrono::duration<double>(t2 - t1).count();
        benchmark::DoNotOptimize(ours.sinks.data());
        benchmark::DoNotOptimize(theirs.sinks.data());
    }
    const double steps = static_cast<double>(state.iterations()) * TWEENS;
    // Summed by hand in seconds, hence the 1e9: 0.2 s over 100 iterations is 20 ns per step.
    state.counters["ours_ns_per_step"] = oursSeconds * 1e9 / steps;
    state.counters["tweeny_ns_per_step"] = theirsSeconds * 1e9 / steps;
    // Below 1 means ours is faster; 3 ms against 2 ms gives 1.5. The guard avoids dividing by
    // zero.
    state.counters["x_tweeny"] = theirsSeconds > 0.0 ? oursSeconds / theirsSeconds : 0.0;
}
BENCHMARK(BM_Advance100kTweens_Ratio)->Unit(benchmark::kMillisecond);

// 1,000 tweens started every frame, each living three frames and completing: the animations of a
// busy screen. Once the pool holds enough tweens, a frame allocates nothing.
void BM_StartCompleteStream1000PerFrame(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    platform::World world;
    constexpr int PER_FRAME = 1000;
    float sink = 0.0f;
    int completed = 0;
    auto frame = [&](int index) {
        // A life of 2.5 frames ends clearly inside the third update, away from rounding at a frame
        // boundary. About 3,000 tweens are therefore alive at once.
        for (int i = 0; i < PER_FRAME; ++i)
            Vyre::VyreTween::To(nullptr, 0.0f, 1.0f, 2.5f * FRAME_SECONDS)
                ->SetEase(CurveOf(index + i))
                ->OnUpdate([&sink](float v) { sink = v; })
                ->OnComplete([&completed] { ++completed; })
                ->Start();
        Vyre::VyreTweenCore::UpdateInternal(FRAME_SECONDS);
    };
    int index = 0;
    // Starts 100,000 tweens in all, far more than are alive together, so the pool reaches its
    // steady size before counting begins. The index then carries on into the timed loop.
    for (; index < 100; ++index)
        frame(index);
    std::uint64_t allocations = 0;
    // Leaves the warm-up's completions out of the result.
    const int completedBefore = completed;
    for (auto _ : state) {
        bench::AllocationScope scope;
        frame(index++);
        allocations += scope.Count();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // In steady state this is 1,000, as each frame completes the batch started two frames earlier.
    state.counters["completed_per_frame"] =
        static_cast<double>(completed - completedBefore) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(sink);
    // Tweens still running hold references to sink and completed, so they must go before these
    // locals do.
    Vyre::VyreTween::CleanAll();
}
BENCHMARK(BM_StartCompleteStream1000PerFrame)->Unit(benchmark::kMicrosecond);

// One curve per argument, evaluated over 1,024 progresses across [0, 1].
void BM_EaseCurve(benchmark::State& state) {
    const auto curve = static_cast<Vyre::EaseType>(state.range(0));
    // Shows the curve's registered name in the report beside its bare number.
    state.SetLabel(rttr::type::get<Vyre::EaseType>().get_enumeration().value_to_name(curve).to_string());
    constexpr int SAMPLES = 1024;
    std::vector<float> progress(SAMPLES);
    // Dividing by 1,023 makes the first sample exactly 0 and the last exactly 1.
    for (int i = 0; i < SAMPLES; ++i)
        progress[static_cast<std::size_t>(i)] = static_cast<float>(i) / (SAMPLES - 1);
    for (auto _ : state) {
        for (float p : progress)
            benchmark::DoNotOptimize(Vyre::EaseFunctions::Evaluate(p, 1.0f, curve));
    }
    state.counters["ns_per_eval"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * SAMPLES,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// DenseRange includes its upper end, so this runs curves 0 to 24.
BENCHMARK(BM_EaseCurve)->DenseRange(0, CURVES - 1);

} // namespace

BENCHMARK_MAIN();
