#include "platform/core/Object.h"

#include <cstdlib>
#include <cstring>

namespace platform {
namespace {
std::int64_t nextInstanceId = 1;
}

Object::Object() : instanceId(nextInstanceId++), handleSlot(HandleTable::Acquire(this)) {}

Object::~Object() {
    HandleTable::Release(handleSlot);
}

void Object::RenewHandle() {
    HandleTable::Release(handleSlot);
    handleSlot = HandleTable::Acquire(this);
}

void Object::RenewInstanceId() {
    instanceId = nextInstanceId++;
}

std::uint32_t Object::HandleGeneration() const {
    return HandleTable::Generation(handleSlot);
}

std::uint32_t HandleTable::Acquire(Object* object) {
    if (freeHead != UINT32_MAX) {
        std::uint32_t slot = freeHead;
        freeHead = entries[slot].nextFree;
        entries[slot].object = object;
        return slot;
    }
    if (size == capacity) {
        // A plain array rather than a vector: Resolve must stay a two-load inline check, and
        // the table lives for the whole process (objects may outlive any owner of a vector).
        std::uint32_t newCapacity = capacity == 0 ? 1024 : capacity * 2;
        auto* grown =
            static_cast<Entry*>(std::realloc(static_cast<void*>(entries), sizeof(Entry) * newCapacity));
        if (grown == nullptr) std::abort();
        for (std::uint32_t i = capacity; i < newCapacity; ++i)
            new (&grown[i]) Entry{};
        entries = grown;
        capacity = newCapacity;
    }
    entries[size].object = object;
    return size++;
}

void HandleTable::Release(std::uint32_t slot) {
    Entry& e = entries[slot];
    e.object = nullptr;
    ++e.generation;
    e.nextFree = freeHead;
    freeHead = slot;
}

} // namespace platform
