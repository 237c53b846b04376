/*
 * Draws the game's random numbers from one generator shared by the whole process. Every draw
 * advances the same state, so a seed replays the same results only when the calls also come in the
 * same order. An integer range may use up several raw draws or, when empty, none.
 */
#include "platform/core/Random.h"

namespace platform {
namespace {
// PCG32 (XSH RR): small state, good statistics, identical on every platform.
struct Pcg32 {
    std::uint64_t state = 0;
    std::uint64_t inc = 1442695040888963407ULL;
    std::uint64_t seed = 0;

    void Seed(std::uint64_t s) {
        seed = s;
        state = 0;
        Next();
        state += s;
        Next();
    }
    std::uint32_t Next() {
        std::uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<std::uint32_t>(old >> 59u);
        // The mask matters when rot is 0: a shift by 32 would be undefined, while 32 & 31 shifts
        // by 0.
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
};

Pcg32& Source() {
    static Pcg32 source = [] {
        Pcg32 p;
        p.Seed(0x5eed);
        return p;
    }();
    return source;
}
} // namespace

void Random::Seed(std::uint64_t seed) {
    Source().Seed(seed);
}
std::uint64_t Random::CurrentSeed() {
    return Source().seed;
}
std::uint32_t Random::NextUInt() {
    return Source().Next();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    std::uint64_t limit = (0x100000000ULL / span) * span;
    // For Range(0, 6) the limit is 4294967292, so the top four raw values are drawn again instead
    // of favouring 0 to 3.
    std::uint64_t r;
    do {
        r = Source().Next();
    } while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

float Random::Value() {
    return static_cast<float>(Source().Next()) / 4294967295.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

} // namespace platform
