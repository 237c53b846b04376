/*
 * Keeps delayed calls in a table of reusable slots, with a separate list of slot numbers for the
 * run order and a linked list per owner threaded through the slots. Add fills a slot and links it;
 * End unlinks it but only marks it cancelled, so positions in the run order hold still while Run
 * walks them. Compact frees the marked slots afterwards and must not be called from inside a
 * running call.
 */
#include "platform/core/DelayedCallScheduler.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <rttr/type>

namespace platform {

DelayedCallScheduler::DelayedCallScheduler(const TimeState& time_) : time(time_) {
    slots.reserve(64);
    order.reserve(64);
}

InvokeHandle DelayedCallScheduler::Add(Component* owner, std::function<void()> call, std::string name,
                                       float delay, float rate) {
    std::uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    Entry& e = slots[slot];
    // The serial fills the upper half and the slot the lower: serial 5 in slot 3 gives
    // 0x500000003. A reused slot gets a new serial, so an old handle no longer matches, and
    // serials start at 1, so no handle is 0.
    e.id = (nextSerial++ << 32) | slot;
    e.owner = owner;
    e.call = std::move(call);
    e.name = std::move(name);
    e.nextTime = time.time + std::max(0.0f, delay);
    e.rate = rate;
    e.cancelled = false;
    e.orderIndex = static_cast<std::uint32_t>(order.size());
    order.push_back(slot);
    e.prevOfOwner = NONE;
    e.nextOfOwner = owner->firstInvoke;
    if (owner->firstInvoke != NONE) slots[owner->firstInvoke].prevOfOwner = slot;
    owner->firstInvoke = slot;
    return e.id;
}

void DelayedCallScheduler::End(std::uint32_t slot) {
    Entry& e = slots[slot];
    e.cancelled = true;
    // Remembers the earliest ended position, so Compact can leave everything before it untouched.
    if (e.orderIndex < firstEnded) firstEnded = e.orderIndex;
    Component* owner = e.owner;
    if (e.prevOfOwner != NONE)
        slots[e.prevOfOwner].nextOfOwner = e.nextOfOwner;
    else
        owner->firstInvoke = e.nextOfOwner;
    if (e.nextOfOwner != NONE) slots[e.nextOfOwner].prevOfOwner = e.prevOfOwner;
    e.prevOfOwner = e.nextOfOwner = NONE;
}

void DelayedCallScheduler::CancelAll(Component* owner, const std::string* name) {
    for (std::uint32_t slot = owner->firstInvoke; slot != NONE;) {
        // Read before End, which resets the links of the slot it ends.
        const std::uint32_t next = slots[slot].nextOfOwner;
        if (name == nullptr || slots[slot].name == *name) End(slot);
        slot = next;
    }
}

void DelayedCallScheduler::Cancel(InvokeHandle handle) {
    const auto slot = static_cast<std::uint32_t>(handle & 0xffffffffu);
    if (handle == 0 || slot >= slots.size() || slots[slot].id != handle || slots[slot].cancelled) return;
    End(slot);
}

bool DelayedCallScheduler::IsInvoking(const Component* owner, const std::string* name) const {
    for (std::uint32_t slot = owner->firstInvoke; slot != NONE; slot = slots[slot].nextOfOwner)
        if (name == nullptr || slots[slot].name == *name) return true;
    return false;
}

void DelayedCallScheduler::Call(std::uint32_t slot) {
    Entry& e = slots[slot];
    Component* owner = e.owner;
    // A one-time call ends before it runs, so IsInvoking no longer reports it from inside the
    // callback. A repeating one advances from its due time, not from now: due at 2.0 with rate
    // 0.5, at time 3.1 it runs for 2.0, 2.5 and 3.0, then waits for 3.5.
    const bool once = e.rate < 0;
    if (once)
        End(slot);
    else
        e.nextTime += e.rate > 0 ? e.rate : 0.0;
    // Take the call out while it runs: it may schedule more calls and move the slot table.
    std::function<void()> call = std::move(e.call);
    if (call) {
        call();
    } else {
        const std::string name = slots[slot].name;
        rttr::method m = rttr::type::get(*owner).get_method(name);
        if (m.is_valid())
            m.invoke(rttr::instance(owner));
        else
            Log::Warning("delayed call: {0} has no method \"{1}\"", owner->TypeName(), name);
    }
    // Looked up by index again, because the call may have grown the table and left e dangling.
    if (!once) slots[slot].call = std::move(call);
}

void DelayedCallScheduler::Run() {
    // Calls scheduled during this pass wait for the next frame.
    const std::size_t n = order.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t slot = order[i];
        // Bounded so a zero interval cannot spin; a repeating call catches up on intervals a
        // long frame skipped.
        for (int guard = 0; guard < 1000; ++guard) {
            const Entry& e = slots[slot];
            if (e.cancelled || time.time < e.nextTime) break;
            const bool once = e.rate < 0;
            const bool everyFrame = e.rate == 0;
            Call(slot);
            if (once || everyFrame) break;
        }
    }
}

void DelayedCallScheduler::Compact() {
    if (firstEnded == SIZE_MAX) return;
    std::size_t out = firstEnded;
    for (std::size_t i = firstEnded; i < order.size(); ++i) {
        const std::uint32_t slot = order[i];
        Entry& e = slots[slot];
        if (e.cancelled) {
            // Clearing the entry releases what the callback captured and sets the id to 0, so old
            // handles fail the check in Cancel.
            e = Entry{};
            freeSlots.push_back(slot);
            continue;
        }
        e.orderIndex = static_cast<std::uint32_t>(out);
        order[out++] = slot;
    }
    order.resize(out);
    firstEnded = SIZE_MAX;
}

} // namespace platform
