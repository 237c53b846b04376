#pragma once
// The delayed and repeating calls of a world (Invoke, InvokeRepeating). Calls fall due on game
// time and run in the order they were scheduled. Like routines, each call sits in a slot and
// each owner links its own calls, so cancelling is O(1) by handle and O(the owner's calls) for
// an owner, never a scan of every call alive.

#include "platform/core/Time.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class Component;
using InvokeHandle = std::uint64_t;

class DelayedCallScheduler {
public:
    explicit DelayedCallScheduler(const TimeState& time);

    // rate < 0: once; otherwise repeating every `rate` seconds (0: every frame). A null call
    // calls the owner's registered method `name` when it falls due.
    InvokeHandle Add(Component* owner, std::function<void()> call, std::string name, float delay, float rate);
    void CancelAll(Component* owner, const std::string* name);
    void Cancel(InvokeHandle handle);
    bool IsInvoking(const Component* owner, const std::string* name) const;

    // The frame's delayed-call phase, then freeing the slots of ended calls.
    void Run();
    void Compact();

private:
    static constexpr std::uint32_t NONE = UINT32_MAX;
    struct Entry {
        InvokeHandle id = 0; // 0: free slot
        Component* owner = nullptr;
        std::function<void()> call;
        std::string name;
        double nextTime = 0;
        float rate = -1;
        bool cancelled = false;
        std::uint32_t prevOfOwner = NONE;
        std::uint32_t nextOfOwner = NONE;
        std::uint32_t orderIndex = NONE;
    };

    void End(std::uint32_t slot);
    void Call(std::uint32_t slot);

    const TimeState& time;
    std::vector<Entry> slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> order; // slots in scheduling order
    std::uint64_t nextSerial = 1;
    std::size_t firstEnded = SIZE_MAX;
};

} // namespace platform
