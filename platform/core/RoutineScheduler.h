#pragma once
// Runs the timed routines of a world: starts them, resumes them in start order once their wait
// is over, and ends them when stopped or when their owner goes. Each routine sits in a slot, so
// stopping one by handle is O(1), and each owner links its own routines, so ending an owner's
// routines costs O(its routines) however many others are alive.

#include "platform/core/Routine.h"
#include "platform/core/Time.h"

#include <cstdint>
#include <vector>

namespace platform {

class Component;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    const TimeState& Time() const { return time; }

    // Runs the routine up to its first wait. The owner must be live and active (the caller
    // checks); a nested routine names the routine that waits for it.
    RoutineHandle Start(Component* owner, Routine routine, std::uint64_t parentId = 0);
    void Stop(std::uint64_t id);
    void StopAll(Component* owner);
    bool IsRunning(std::uint64_t id) const;

    // The frame's routine phase, then freeing the slots of ended routines.
    void Run();
    void Compact();

private:
    static constexpr std::uint32_t NONE = UINT32_MAX;
    struct Entry {
        std::uint64_t id = 0; // 0: free slot
        Routine::Handle handle;
        Component* owner = nullptr;
        std::uint32_t prevOfOwner = NONE;
        std::uint32_t nextOfOwner = NONE;
        std::uint32_t orderIndex = NONE;
        bool finished = false;
        bool running = false;
    };

    const Entry* Lookup(std::uint64_t id) const;
    void Resume(std::uint32_t slot);
    void Finish(std::uint32_t slot);
    bool Due(const Entry& e) const;

    const TimeState& time;
    std::vector<Entry> slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> order; // slots in start order
    std::uint64_t nextSerial = 1;
    std::size_t firstEnded = SIZE_MAX; // lowest position in `order` of an ended routine
};

} // namespace platform
