#pragma once
// An ordered list whose removals cost O(1): each element knows its own position (through
// SlotOf), a removal leaves a hole, and the next read closes every hole in one pass starting at
// the first. Tearing down thousands of siblings therefore costs one pass, not one shift each.
// Readers never see a hole.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

// SlotOf()(element) returns a std::size_t& the list keeps equal to the element's position.
template <typename T, typename SlotOf> class HoleList {
public:
    // Appending leaves the holes where they are: positions before them do not change. Only when
    // the array is full and at least half of it is holes are they closed first, so a list that is
    // added to and taken from without ever being read (the roots under a stream of shots) stays
    // as large as its contents instead of growing with every addition.
    void PushBack(T item) {
        if (items.size() == items.capacity() && holes * 2 >= items.size()) Compact();
        SlotOf{}(item) = items.size();
        items.push_back(std::move(item));
    }
    // Whether `element` sits at `at` (holes and stale positions say no).
    bool Holds(std::size_t at, const void* element) const {
        return at < items.size() && items[at] && static_cast<const void*>(&*items[at]) == element;
    }
    // Takes the element at its recorded position out, leaving a hole.
    T Take(std::size_t at) {
        T out = std::move(items[at]);
        items[at] = T{};
        ++holes;
        if (at < firstHole) firstHole = at;
        return out;
    }
    void Insert(std::size_t at, T item) {
        Compact();
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
        Reindex(at);
    }
    // After reordering through Mutable(), positions from `from` on are written back.
    void Reindex(std::size_t from) {
        for (std::size_t i = from; i < items.size(); ++i)
            SlotOf{}(items[i]) = i;
    }
    std::vector<T>& Mutable() {
        Compact();
        return items;
    }
    const std::vector<T>& Items() const {
        Compact();
        return items;
    }
    std::size_t Size() const { return Items().size(); }
    bool Empty() const { return Items().empty(); }
    const T& operator[](std::size_t i) const { return Items()[i]; }
    auto begin() const { return Items().begin(); }
    auto end() const { return Items().end(); }

private:
    void Compact() const {
        if (firstHole == SIZE_MAX) return;
        std::size_t out = firstHole;
        for (std::size_t i = firstHole; i < items.size(); ++i) {
            if (!items[i]) continue;
            if (i != out) items[out] = std::move(items[i]);
            SlotOf{}(items[out]) = out;
            ++out;
        }
        items.resize(out);
        firstHole = SIZE_MAX;
        holes = 0;
    }

    mutable std::vector<T> items;
    mutable std::size_t firstHole = SIZE_MAX;
    mutable std::size_t holes = 0; // taken since the last compaction
};

} // namespace platform
