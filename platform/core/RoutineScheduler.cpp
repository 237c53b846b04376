/*
 * Runs routines for their owners from a table of reusable slots. Start runs a routine to its first
 * wait, Run resumes those that are due in the order they were started, and Stop ends one together
 * with the nested routine it waits for. Ended entries keep their place until Compact removes them
 * and frees their slots. Each live routine is also linked into its owner's list, so StopAll can
 * find it.
 */
#include "platform/core/RoutineScheduler.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace platform {

RoutineScheduler::RoutineScheduler(const TimeState& time_) : time(time_) {
    slots.reserve(256);
    order.reserve(256);
}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : slots)
        if (e.handle) e.handle.destroy();
}

// The low half of an id is the slot, the high half a serial. With serial 5 in slot 3 the id is
// 21474836483; once the slot is reused the serial differs, so the old id finds nothing.
const RoutineScheduler::Entry* RoutineScheduler::Lookup(std::uint64_t id) const {
    const auto slot = static_cast<std::uint32_t>(id & 0xffffffffu);
    if (id == 0 || slot >= slots.size() || slots[slot].id != id) return nullptr;
    return &slots[slot];
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    const Entry* e = Lookup(id);
    return e != nullptr && !e->finished;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine, std::uint64_t parentId) {
    (void)parentId; // a nested routine is found from its parent's wait, see Stop
    // From here the frame has no owning object, so each early exit has to destroy it by hand.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (owner == nullptr || owner->destroyed || !owner->gameObject->ActiveInHierarchy()) {
        Log::Warning("routine not started: {0} is inactive or destroyed",
                     owner != nullptr ? owner->gameObject->Path() : std::string("(no owner)"));
        h.destroy();
        return {};
    }
    std::uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    const std::uint64_t id = (nextSerial++ << 32) | slot;
    Entry& e = slots[slot];
    e = Entry{};
    e.id = id;
    e.handle = h;
    e.owner = owner;
    // Finish uses this position to tell Compact where the first gap is.
    e.orderIndex = static_cast<std::uint32_t>(order.size());
    order.push_back(slot);
    // Newest first in the owner's list: linking is O(1) and order does not matter there.
    e.nextOfOwner = owner->firstRoutine;
    if (owner->firstRoutine != NONE) slots[owner->firstRoutine].prevOfOwner = slot;
    owner->firstRoutine = slot;

    // The promise must be filled before the first resume, because the routine may at once read the
    // clock or await a nested routine.
    h.promise().id = id;
    h.promise().owner = owner;
    h.promise().scheduler = this;
    // This can start further routines and reallocate the table, so `e` must not be used after it.
    Resume(slot);
    return RoutineHandle(id);
}

void RoutineScheduler::Resume(std::uint32_t slot) {
    Routine::Handle h = slots[slot].handle;
    // While this is set, Stop leaves the frame alone, as its code is still executing, and Run and
    // Compact pass the entry over.
    slots[slot].running = true;
    h.resume();
    // The slot table may have grown while the routine ran; only slot numbers stay valid.
    slots[slot].running = false;
    // A routine that stopped itself is already finished. A second Finish would find its links
    // cleared and set the owner's list to empty, losing its other routines.
    if (h.done() && !slots[slot].finished) Finish(slot);
    Entry& e = slots[slot];
    if (e.finished && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
    // A Compact during the run keeps this entry but resets firstEnded, so the position is reported
    // again.
    if (e.finished && e.orderIndex < firstEnded) firstEnded = e.orderIndex;
}

// Marks the entry as ended and unlinks it from its owner, which must still exist. The frame is
// left to the caller, the slot to Compact.
void RoutineScheduler::Finish(std::uint32_t slot) {
    Entry& e = slots[slot];
    e.finished = true;
    if (e.orderIndex < firstEnded) firstEnded = e.orderIndex;
    Component* owner = e.owner;
    if (e.prevOfOwner != NONE)
        slots[e.prevOfOwner].nextOfOwner = e.nextOfOwner;
    else
        owner->firstRoutine = e.nextOfOwner;
    if (e.nextOfOwner != NONE) slots[e.nextOfOwner].prevOfOwner = e.prevOfOwner;
    e.prevOfOwner = e.nextOfOwner = NONE;
}

void RoutineScheduler::Stop(std::uint64_t id) {
    const Entry* found = Lookup(id);
    if (found == nullptr || found->finished) return;
    const auto slot = static_cast<std::uint32_t>(id & 0xffffffffu);
    // Finishing first makes a repeated Stop of the same id, for instance from a destructor in the
    // frame, return early.
    Finish(slot);
    // A routine waits for at most one nested routine at a time: that one ends with it.
    std::uint64_t child = 0;
    // The child's id lives in the promise, so it is read before the frame is destroyed.
    if (Entry& e = slots[slot]; e.handle && e.handle.promise().wait == RoutineWait::CHILD)
        child = e.handle.promise().childId;
    // A running routine (one that stops itself) is freed once it suspends.
    if (Entry& e = slots[slot]; !e.running && e.handle) {
        Routine::Handle h = e.handle;
        // The entry lets go of the handle before destroy, since destructors of the routine's
        // locals may call back into the scheduler.
        e.handle = {};
        h.destroy();
    }
    if (child != 0) Stop(child);
}

void RoutineScheduler::StopAll(Component* owner) {
    // Each Stop unlinks the head and perhaps nested routines as well, so the loop starts from the
    // head again instead of keeping a next link.
    while (owner->firstRoutine != NONE)
        Stop(slots[owner->firstRoutine].id);
}

bool RoutineScheduler::Due(const Entry& e) const {
    const Routine::promise_type& p = e.handle.promise();
    // A wait begun in frame 10 can end in frame 11 at the earliest, even with a delay of 0.
    const bool nextFrame = time.frameCount > p.suspendedFrame;
    switch (p.wait) {
    case RoutineWait::NONE:
    case RoutineWait::NEXT_FRAME:
        return nextFrame;
    case RoutineWait::GAME_TIME:
        return nextFrame && time.time >= p.resumeAt;
    case RoutineWait::REAL_TIME:
        return nextFrame && time.unscaledTime >= p.resumeAt;
    case RoutineWait::UNTIL:
        // The predicate is not called at all in the frame the wait began.
        return nextFrame && (!p.until || p.until());
    case RoutineWait::CHILD:
        // A stopped child releases its parent just like a finished one. The parent stands earlier
        // in `order`, so when a child runs to its end during Run, the parent goes on in the next
        // pass.
        return !IsRunning(p.childId);
    }
    return false;
}

void RoutineScheduler::Run() {
    // Routines started during this pass wait for the next frame.
    const std::size_t n = order.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t slot = order[i];
        const Entry& e = slots[slot];
        if (e.finished || e.running) continue;
        // A predicate called by Due can end routines or grow the table, so the flag is read again
        // through the slot number.
        if (Due(e) && !slots[slot].finished) Resume(slot);
    }
}

// Closes the gaps while keeping the start order: with slots 4, 7, 9 and 7 ended, 9 moves to index
// 1 and slot 7 becomes free. It must not run during a Run pass, whose index relies on fixed
// positions.
void RoutineScheduler::Compact() {
    if (firstEnded == SIZE_MAX) return;
    std::size_t out = firstEnded;
    for (std::size_t i = firstEnded; i < order.size(); ++i) {
        const std::uint32_t slot = order[i];
        Entry& e = slots[slot];
        if (e.finished && !e.running) {
            if (e.handle) e.handle.destroy();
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
