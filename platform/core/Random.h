#pragma once
// The one random source of the game. Seedable, so a run with --seed replays exactly; the
// mapping from raw bits to ranges is our own, so results do not depend on the standard
// library's distributions.

#include <cstdint>

namespace platform {

class Random {
public:
    static void Seed(std::uint64_t seed);
    static std::uint64_t CurrentSeed();
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float Value();
    static std::uint32_t NextUInt();
};

} // namespace platform
