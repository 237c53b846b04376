#pragma once
// Base of everything that lives in the scene tree (game objects and components). Each object owns
// a slot in the handle table; a Ref<T> holds the slot and its generation, so a handle to a
// destroyed object reads as empty instead of dangling.

#include <cstdint>
#include <rttr/type>
#include <string>

namespace platform {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the whole run, never reused: what the automation console calls "@ID".
    std::int64_t GetInstanceId() const { return instanceId; }

    // Marked for destruction at the end of the frame (still alive until then).
    bool IsDestroying() const { return destroying; }

    std::uint32_t HandleSlot() const { return handleSlot; }
    std::uint32_t HandleGeneration() const;

    // A recycled object's fresh identity, in two steps. When it leaves the scene its handle
    // changes, so every Ref taken during its earlier use reads as empty at once; when it is
    // reused it takes the next instance id, at the moment a new build would have taken one, so
    // the ids of everything made after it do not shift.
    void RenewHandle();
    void RenewInstanceId();

    RTTR_ENABLE()

protected:
    bool destroying = false;  // Destroy was called
    bool tearingDown = false; // OnDisable/OnDestroy are being delivered
    friend class World;
    friend class GameObject;
    friend class SceneTree;
    friend class LifecycleDispatcher;

private:
    std::int64_t instanceId;
    std::uint32_t handleSlot;
};

// Slot table behind Ref<T>. Slots are reused; the generation changes each time, so a stale
// handle never matches a new occupant.
class HandleTable {
public:
    static std::uint32_t Acquire(Object* object);
    static void Release(std::uint32_t slot);
    static Object* Resolve(std::uint32_t slot, std::uint32_t generation) {
        if (slot >= size) return nullptr;
        const Entry& e = entries[slot];
        return e.generation == generation ? e.object : nullptr;
    }
    static std::uint32_t Generation(std::uint32_t slot) { return entries[slot].generation; }

private:
    struct Entry {
        Object* object = nullptr;
        std::uint32_t generation = 1;
        std::uint32_t nextFree = 0;
    };
    static inline Entry* entries = nullptr;
    static inline std::uint32_t size = 0;
    static inline std::uint32_t capacity = 0;
    static inline std::uint32_t freeHead = UINT32_MAX;
};

} // namespace platform
