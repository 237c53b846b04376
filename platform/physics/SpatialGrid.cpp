#include "platform/physics/SpatialGrid.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Cell coordinates stay far inside 64-bit range; boxes further out than this go to the large list.
constexpr float MAX_CELL_COORDINATE = 1e9f;
constexpr float MIN_CELL_SIZE = 1e-3f;

bool Finite(const Bounds& b) {
    return std::isfinite(b.min.x) && std::isfinite(b.min.z) && std::isfinite(b.max.x) &&
           std::isfinite(b.max.z);
}
// Floor without the library call: this runs for every collider of every rebuild.
bool CellOf(float v, std::int64_t& cell) {
    if (!(std::fabs(v) <= MAX_CELL_COORDINATE)) return false; // NaN and far away too
    const auto truncated = static_cast<std::int64_t>(v);
    cell = static_cast<float>(truncated) > v ? truncated - 1 : truncated;
    return true;
}

} // namespace

bool SpatialGrid::NextStamp() {
    if (++stamp != 0) return true;
    stamp = 1;
    return false;
}

bool SpatialGrid::RangeOf(const Bounds& box, CellRange& range) const {
    return CellOf(box.min.x * inverseCell, range.x0) && CellOf(box.max.x * inverseCell, range.x1) &&
           CellOf(box.min.z * inverseCell, range.z0) && CellOf(box.max.z * inverseCell, range.z1);
}

std::uint32_t SpatialGrid::Bucket(std::int64_t x, std::int64_t z) const {
    const auto h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^
                   static_cast<std::uint64_t>(z) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<std::uint32_t>(h >> 32) & bucketMask;
}

void SpatialGrid::Build(const std::vector<Bounds>& bounds) {
    count = bounds.size();
    // Cells about twice the typical collider across, so most colliders sit in one to four cells.
    double across = 0.0;
    std::size_t finite = 0;
    for (const Bounds& b : bounds) {
        if (!Finite(b)) continue;
        across += std::max(b.max.x - b.min.x, b.max.z - b.min.z);
        ++finite;
    }
    const float mean = finite > 0 ? static_cast<float>(across / static_cast<double>(finite)) : 1.0f;
    cellSize = std::max(2.0f * mean, MIN_CELL_SIZE);
    inverseCell = 1.0f / cellSize;

    ranges.resize(count);
    large.clear();
    std::size_t insertions = 0;
    for (std::size_t i = 0; i < count; ++i) {
        CellRange& r = ranges[i];
        if (!RangeOf(bounds[i], r) || (r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1) > MAX_CELLS_PER_BOX) {
            r = CellRange{0, 0, -1, -1}; // no cells: offered to every query from the large list
            large.push_back(static_cast<std::uint32_t>(i));
            continue;
        }
        insertions += static_cast<std::size_t>((r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1));
    }
    std::size_t buckets = 16;
    while (buckets < insertions)
        buckets *= 2;
    bucketMask = static_cast<std::uint32_t>(buckets - 1);
    bucketStart.assign(buckets + 1, 0);

    // Counting sort into buckets: count, sum up to each bucket's end, then fill backwards so
    // every bucket's cursor ends on its start.
    auto eachCell = [&](std::size_t i, auto&& use) {
        const CellRange& r = ranges[i];
        for (std::int64_t x = r.x0; x <= r.x1; ++x)
            for (std::int64_t z = r.z0; z <= r.z1; ++z)
                use(Bucket(x, z));
    };
    for (std::size_t i = 0; i < count; ++i)
        eachCell(i, [&](std::uint32_t b) { ++bucketStart[b]; });
    for (std::size_t b = 1; b < buckets; ++b)
        bucketStart[b] += bucketStart[b - 1];
    bucketStart[buckets] = static_cast<std::uint32_t>(insertions);
    items.resize(insertions);
    for (std::size_t i = 0; i < count; ++i)
        eachCell(i, [&](std::uint32_t b) { items[--bucketStart[b]] = static_cast<std::uint32_t>(i); });

    stamps.assign(count, 0);
    stamp = 0;
}

} // namespace platform
