#pragma once
// The timed part of a frame benchmark: one 1/60 s frame of the world per iteration, with the
// heap allocations of those frames counted into the "allocs_per_frame" counter.

#include "platform/core/World.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <cstdint>

namespace bench {

// Returns the number of frames stepped, for per-object or per-query rates.
inline std::uint64_t StepFrames(benchmark::State& state, platform::World& world) {
    std::uint64_t allocations = 0, frames = 0;
    for (auto _ : state) {
        AllocationScope scope;
        world.Step(1.0f / 60.0f);
        allocations += scope.Count();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames == 0 ? 0.0 : static_cast<double>(allocations) / static_cast<double>(frames);
    return frames;
}

} // namespace bench
