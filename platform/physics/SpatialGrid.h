#pragma once
// Broadphase for the physics scene: a hashed uniform grid over the x–z plane (the board is flat,
// heights vary little). Built from a list of world bounds at once, into flat arrays that keep
// their capacity, so rebuilding every frame allocates nothing once warmed up. A query visits
// every box whose cells meet the query's cells, each once; callers do the exact test.

#include "platform/physics/Bounds.h"

#include <cstdint>
#include <vector>

namespace platform {

class SpatialGrid {
public:
    void Build(const std::vector<Bounds>& bounds);

    // Calls visit(index) once for each box that may intersect `box` (a superset of those that do).
    template <typename Visit> void Query(const Bounds& box, Visit&& visit);

    float CellSize() const { return cellSize; }

private:
    struct CellRange {
        std::int64_t x0, z0, x1, z1;
    };
    // Boxes spanning more cells than this are kept aside and offered to every query.
    static constexpr std::int64_t MAX_CELLS_PER_BOX = 16;
    // A query spanning more cells than this scans every box instead.
    static constexpr std::int64_t MAX_QUERY_CELLS = 1024;

    bool RangeOf(const Bounds& box, CellRange& range) const;
    std::uint32_t Bucket(std::int64_t x, std::int64_t z) const;
    bool NextStamp();

    std::size_t count = 0;
    float cellSize = 1.0f;
    float inverseCell = 1.0f;
    std::uint32_t bucketMask = 0;
    std::vector<std::uint32_t> bucketStart; // bucket b holds items[bucketStart[b] .. bucketStart[b+1])
    std::vector<std::uint32_t> items;
    std::vector<std::uint32_t> large;
    std::vector<CellRange> ranges;     // per box, from the last build
    std::vector<std::uint32_t> stamps; // per box: the query that last visited it
    std::uint32_t stamp = 0;
};

template <typename Visit> void SpatialGrid::Query(const Bounds& box, Visit&& visit) {
    CellRange r{};
    const bool ranged = RangeOf(box, r);
    if (!ranged || (r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1) > MAX_QUERY_CELLS ||
        static_cast<std::size_t>((r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1)) > count) {
        for (std::size_t i = 0; i < count; ++i)
            visit(static_cast<std::uint32_t>(i));
        return;
    }
    if (!NextStamp()) std::fill(stamps.begin(), stamps.end(), 0u);
    for (std::uint32_t i : large)
        visit(i);
    for (std::int64_t x = r.x0; x <= r.x1; ++x)
        for (std::int64_t z = r.z0; z <= r.z1; ++z) {
            const std::uint32_t b = Bucket(x, z);
            for (std::uint32_t k = bucketStart[b]; k < bucketStart[b + 1]; ++k) {
                const std::uint32_t i = items[k];
                if (stamps[i] == stamp) continue; // several cells, or another cell in the same bucket
                stamps[i] = stamp;
                visit(i);
            }
        }
}

} // namespace platform
