#pragma once
// Counts heap allocations made by the whole process, so a benchmark can show that a frame
// allocates nothing once its objects exist.

#include <cstdint>

namespace bench {

std::uint64_t AllocationCount();

// Allocations made between construction and Count().
class AllocationScope {
public:
    AllocationScope() : start(AllocationCount()) {}
    std::uint64_t Count() const { return AllocationCount() - start; }

private:
    std::uint64_t start;
};

} // namespace bench
