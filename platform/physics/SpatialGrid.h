#pragma once
// Broadphase for the physics scene: a hashed uniform grid over the x–z plane (the board is flat,
// heights vary little), kept up to date box by box: a box that moves leaves its old cells and
// joins its new ones, and nothing else is touched. Cells live in flat arrays that keep their
// capacity, so moving boxes allocates nothing once warmed up. A query visits every box whose
// cells meet the query's cells, each once; callers do the exact test.

#include "platform/physics/Bounds.h"

#include <cstdint>
#include <vector>

namespace platform {

class SpatialGrid {
public:
    // Forgets every box and sizes the cells for boxes like these (about twice their mean width).
    void Reset(const std::vector<Bounds>& typical);
    // Places box `index` (new or moved) at `box`.
    void Set(std::uint32_t index, const Bounds& box);
    void Remove(std::uint32_t index);
    bool Contains(std::uint32_t index) const { return index < items.size() && items[index].present; }

    // Calls visit(index) once for each box that may intersect `box` (a superset of those that do).
    template <typename Visit> void Query(const Bounds& box, Visit&& visit);

    float CellSize() const { return cellSize; }

private:
    struct CellRange {
        std::int64_t x0, z0, x1, z1;
        std::int64_t Cells() const { return (x1 - x0 + 1) * (z1 - z0 + 1); }
    };
    static constexpr std::uint32_t NONE = UINT32_MAX;
    // One box in one bucket: a link in the bucket's list and in the box's own list.
    struct Node {
        std::uint32_t item;
        std::uint32_t bucket;
        std::uint32_t prev, next; // in the bucket
        std::uint32_t nextOfItem;
    };
    struct Item {
        CellRange range{0, 0, -1, -1};
        std::uint32_t firstNode = NONE;
        std::uint32_t largeSlot = NONE; // position in `large`
        std::uint32_t stamp = 0;        // the query that last visited it
        bool present = false;
    };
    // Boxes spanning more cells than this are kept aside and offered to every query.
    static constexpr std::int64_t MAX_CELLS_PER_BOX = 16;
    // A query spanning more cells than this scans every box instead.
    static constexpr std::int64_t MAX_QUERY_CELLS = 1024;

    bool RangeOf(const Bounds& box, CellRange& range) const;
    std::uint32_t Bucket(std::int64_t x, std::int64_t z) const;
    void Link(std::uint32_t index);
    void Unlink(std::uint32_t index);
    void Rehash(std::size_t bucketCount, std::uint32_t skip); // relinks all but `skip`
    bool NextStamp();

    float cellSize = 1.0f;
    float inverseCell = 1.0f;
    std::uint32_t bucketMask = 15;
    std::vector<std::uint32_t> buckets = std::vector<std::uint32_t>(16, NONE); // first node of each
    std::vector<Node> nodes;
    std::uint32_t freeNodes = NONE;
    std::size_t usedNodes = 0;
    std::vector<Item> items;
    std::size_t presentCount = 0;
    std::vector<std::uint32_t> large;
    std::uint32_t stamp = 0;
};

template <typename Visit> void SpatialGrid::Query(const Bounds& box, Visit&& visit) {
    CellRange r{};
    if (!RangeOf(box, r) || r.Cells() > MAX_QUERY_CELLS ||
        static_cast<std::size_t>(r.Cells()) > presentCount) {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].present) visit(static_cast<std::uint32_t>(i));
        return;
    }
    if (!NextStamp())
        for (Item& item : items)
            item.stamp = 0;
    for (std::uint32_t i : large)
        visit(i);
    for (std::int64_t x = r.x0; x <= r.x1; ++x)
        for (std::int64_t z = r.z0; z <= r.z1; ++z) {
            const std::uint32_t b = Bucket(x, z);
            for (std::uint32_t n = buckets[b]; n != NONE; n = nodes[n].next) {
                const std::uint32_t i = nodes[n].item;
                if (items[i].stamp == stamp) continue; // several cells, or another cell in the same bucket
                items[i].stamp = stamp;
                visit(i);
            }
        }
}

} // namespace platform
