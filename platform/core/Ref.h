#pragma once
// Non-owning handle to a scene object or component. It reads as empty (nullptr, false) once
// its target has been destroyed; no dangling pointer can be reached through it.

#include "platform/core/Assert.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <type_traits>

namespace platform {

template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target != nullptr) {
            slot = static_cast<const Object*>(target)->HandleSlot();
            generation = static_cast<const Object*>(target)->HandleGeneration();
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const {
        if (generation == 0) return nullptr;
        return static_cast<T*>(HandleTable::Resolve(slot, generation));
    }
    // Reaching through an empty handle is a fault: test the handle first (if (ref) ...).
    T* operator->() const {
        T* target = Get();
        LG_ASSERT(target != nullptr,
                  "a Ref was used after its target was destroyed (or was never set); test it "
                  "first with `if (ref)`");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsEmpty() const { return Get() == nullptr; }
    void Reset() { generation = 0; }

    // Two handles are equal when they name the same live target (or are both empty).
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    std::uint32_t slot = 0;
    std::uint32_t generation = 0; // 0 = never set; real generations start at 1
};

} // namespace platform
