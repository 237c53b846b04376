/*
 * Stores one node per covered x–z cell of a box, in a hashed bucket. Set turns a box into a cell
 * range and, when that range changed, unlinks the old nodes and links new ones; boxes with too
 * many cells or unusable coordinates go to a side list. A node sits in two lists at once, its
 * bucket's and its item's, so unlinking needs no search. Growing rebuilds the buckets from the
 * stored ranges.
 */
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
// Floor without the library call: this runs for every collider that moves.
bool CellOf(float v, std::int64_t& cell) {
    // With coordinates held to 1e9 a range spans at most 2e9 + 1 cells a side, so Cells() stays
    // near 4e18 and fits in 64 bits.
    if (!(std::fabs(v) <= MAX_CELL_COORDINATE)) return false; // NaN and far away too
    const auto truncated = static_cast<std::int64_t>(v);
    // The cast rounds towards zero, so negative fractions need one less: -0.5 truncates to 0,
    // which is above it, giving -1; -2.0 stays -2.
    cell = static_cast<float>(truncated) > v ? truncated - 1 : truncated;
    return true;
}

} // namespace

bool SpatialGrid::NextStamp() {
    // False means the counter wrapped and old item stamps could match new ones, so Query clears
    // them. Zero is skipped because it marks an unvisited item.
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
    // The high half is better mixed: low bits of a product depend on just the low bits of x and z.
    // The mask needs a power-of-two bucket count.
    return static_cast<std::uint32_t>(h >> 32) & bucketMask;
}

void SpatialGrid::Reset(const std::vector<Bounds>& typical) {
    // Cells about twice the typical collider across, so most colliders sit in one to four cells.
    double across = 0.0;
    std::size_t finite = 0;
    for (const Bounds& b : typical) {
        if (!Finite(b)) continue;
        across += std::max(b.max.x - b.min.x, b.max.z - b.min.z);
        ++finite;
    }
    // Boxes 1.5 wide give cells of 3; with no finite box the mean counts as 1.
    const float mean = finite > 0 ? static_cast<float>(across / static_cast<double>(finite)) : 1.0f;
    cellSize = std::max(2.0f * mean, MIN_CELL_SIZE);
    inverseCell = 1.0f / cellSize;

    std::size_t bucketCount = 16;
    while (bucketCount < typical.size())
        bucketCount *= 2;
    bucketMask = static_cast<std::uint32_t>(bucketCount - 1);
    buckets.assign(bucketCount, NONE);
    nodes.clear();
    freeNodes = NONE;
    usedNodes = 0;
    items.clear();
    presentCount = 0;
    large.clear();
    stamp = 0;
}

void SpatialGrid::Set(std::uint32_t index, const Bounds& box) {
    if (index >= items.size()) items.resize(index + 1);
    Item& item = items[index];
    if (item.present) {
        CellRange r{};
        // Still in the same cells: nothing to relink.
        if (item.largeSlot == NONE && RangeOf(box, r) && r.x0 == item.range.x0 && r.x1 == item.range.x1 &&
            r.z0 == item.range.z0 && r.z1 == item.range.z1)
            return;
        Unlink(index);
    } else {
        item.present = true;
        ++presentCount;
    }
    CellRange& r = item.range;
    if (!RangeOf(box, r) || r.Cells() > MAX_CELLS_PER_BOX) {
        r = CellRange{0, 0, -1, -1}; // no cells: offered to every query from the large list
        item.largeSlot = static_cast<std::uint32_t>(large.size());
        large.push_back(index);
        return;
    }
    // Keep about two nodes per bucket at most, so bucket lists stay short.
    const std::size_t needed = usedNodes + static_cast<std::size_t>(r.Cells());
    // Grows with room to spare: at 16 buckets, 33 nodes raise the count to 32, then 64. This item
    // is skipped because Link below adds it.
    if (needed > buckets.size() * 2) {
        std::size_t bucketCount = buckets.size();
        while (needed > bucketCount * 2)
            bucketCount *= 2;
        Rehash(bucketCount * 2, index);
    }
    Link(index);
}

void SpatialGrid::Remove(std::uint32_t index) {
    if (!Contains(index)) return;
    Unlink(index);
    items[index].present = false;
    --presentCount;
}

void SpatialGrid::Link(std::uint32_t index) {
    Item& item = items[index];
    const CellRange& r = item.range;
    for (std::int64_t x = r.x0; x <= r.x1; ++x)
        for (std::int64_t z = r.z0; z <= r.z1; ++z) {
            std::uint32_t n = freeNodes;
            if (n != NONE) {
                freeNodes = nodes[n].next;
            } else {
                n = static_cast<std::uint32_t>(nodes.size());
                nodes.emplace_back();
            }
            const std::uint32_t b = Bucket(x, z);
            // Pushes at the front of both lists. Two cells of one box may hash to the same bucket;
            // Query's stamp drops the repeat.
            nodes[n] = Node{index, b, NONE, buckets[b], item.firstNode};
            if (buckets[b] != NONE) nodes[buckets[b]].prev = n;
            buckets[b] = n;
            item.firstNode = n;
            ++usedNodes;
        }
}

void SpatialGrid::Unlink(std::uint32_t index) {
    Item& item = items[index];
    if (item.largeSlot != NONE) {
        // Swap-remove: the order of the large list does not matter to queries.
        const std::uint32_t last = large.back();
        large[item.largeSlot] = last;
        // If this item is itself the last, this rewrites its own slot, so the reset to NONE must
        // come after.
        items[last].largeSlot = item.largeSlot;
        large.pop_back();
        item.largeSlot = NONE;
    }
    for (std::uint32_t n = item.firstNode; n != NONE;) {
        Node& node = nodes[n];
        // Read first, and neighbours are patched before the free list takes over the node's next.
        const std::uint32_t nextOfItem = node.nextOfItem;
        if (node.prev != NONE)
            nodes[node.prev].next = node.next;
        else
            buckets[node.bucket] = node.next;
        if (node.next != NONE) nodes[node.next].prev = node.prev;
        node.next = freeNodes;
        freeNodes = n;
        --usedNodes;
        n = nextOfItem;
    }
    item.firstNode = NONE;
}

void SpatialGrid::Rehash(std::size_t bucketCount, std::uint32_t skip) {
    bucketMask = static_cast<std::uint32_t>(bucketCount - 1);
    buckets.assign(bucketCount, NONE);
    nodes.clear();
    freeNodes = NONE;
    usedNodes = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i].firstNode = NONE;
        if (i != skip && items[i].present && items[i].largeSlot == NONE) Link(static_cast<std::uint32_t>(i));
    }
}

} // namespace platform
