#pragma once
// Where components live. A frame walks thousands of components in creation order; from the
// general heap each sits between its object's name, lists and map nodes, so every Update waits
// on memory. The pool keeps components of one size class side by side, in the order they were
// made, so the frame walks memory in sequence and the prefetchers keep up. Freed blocks are kept
// for the next component of that size; the pool never shrinks. Main thread only, like the scene.
//
// Under AddressSanitizer components come from the general heap instead, so use after free is
// still caught in the test build.

#include <cstddef>

namespace platform {

class ComponentPool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size);

    static constexpr std::size_t GRANULE = 16;
    static constexpr std::size_t LARGEST = 512; // bigger components use the general heap
    static constexpr std::size_t CHUNK = 64 * 1024;
};

} // namespace platform
