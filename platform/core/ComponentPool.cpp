#include "platform/core/ComponentPool.h"

#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define LG_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LG_POOL_OFF 1
#endif
#endif

namespace platform {

#ifndef LG_POOL_OFF
namespace {

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    char* bump = nullptr; // the unused tail of the newest chunk
    char* end = nullptr;
    std::size_t nextChunk = ComponentPool::CHUNK;
};

// Chunks grow from CHUNK to HUGE_CHUNK, so a small scene stays small and a big one ends up in
// huge pages: a frame over 100,000 components otherwise spends much of its time on TLB misses.
constexpr std::size_t HUGE_CHUNK = 2 * 1024 * 1024;

char* NewChunk(SizeClass& c) {
    const std::size_t size = c.nextChunk;
    if (c.nextChunk < HUGE_CHUNK) c.nextChunk *= 2;
    if (size < HUGE_CHUNK) return static_cast<char*>(::operator new(size));
    void* chunk = ::operator new (size, std::align_val_t{HUGE_CHUNK});
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    (void)madvise(chunk, size, MADV_HUGEPAGE); // a hint: without it the chunk still works
#endif
    return static_cast<char*>(chunk);
}

// Lives for the whole process: components may be freed during static destruction.
SizeClass classes[ComponentPool::LARGEST / ComponentPool::GRANULE + 1];

} // namespace

void* ComponentPool::Allocate(std::size_t size) {
    if (size > LARGEST) return ::operator new(size);
    const std::size_t rounded = (size + GRANULE - 1) / GRANULE * GRANULE;
    SizeClass& c = classes[rounded / GRANULE];
    if (c.free != nullptr) {
        FreeBlock* block = c.free;
        c.free = block->next;
        return block;
    }
    if (c.bump == nullptr || static_cast<std::size_t>(c.end - c.bump) < rounded) {
        // The tail of the old chunk, if any, is abandoned: less than one block.
        const std::size_t size = c.nextChunk;
        c.bump = NewChunk(c);
        c.end = c.bump + size;
    }
    void* out = c.bump;
    c.bump += rounded;
    return out;
}

void ComponentPool::Free(void* block, std::size_t size) {
    if (block == nullptr) return;
    if (size > LARGEST) {
        ::operator delete(block);
        return;
    }
    const std::size_t rounded = (size + GRANULE - 1) / GRANULE * GRANULE;
    SizeClass& c = classes[rounded / GRANULE];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = c.free;
    c.free = freed;
}

#else

void* ComponentPool::Allocate(std::size_t size) {
    return ::operator new(size);
}

void ComponentPool::Free(void* block, std::size_t) {
    ::operator delete(block);
}

#endif

} // namespace platform
