/*
 * Implements the coroutine side of routines: how frames are allocated, and how a wait is recorded.
 * The plain awaiters only write their condition into the promise, where RoutineScheduler reads it
 * to decide when to resume. Awaiting another routine starts it on the same scheduler and owner,
 * and the parent is held until it ends.
 */
#include "platform/core/Routine.h"

#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/World.h"

namespace platform {
namespace {
// A routine not yet given to a scheduler reads a default clock instead of a null pointer.
const TimeState& ClockOf(const Routine::promise_type& p) {
    static const TimeState none;
    return p.scheduler != nullptr ? p.scheduler->Time() : none;
}

// The frame number stored here is what lets the scheduler refuse to resume a routine in the frame
// it started waiting in.
void Mark(Routine::promise_type& p, RoutineWait wait) {
    p.wait = wait;
    p.suspendedFrame = ClockOf(p).frameCount;
}
} // namespace

#if defined(__SANITIZE_ADDRESS__)
#define LG_FRAME_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LG_FRAME_POOL_OFF 1
#endif
#endif

#ifndef LG_FRAME_POOL_OFF
namespace {
// Frames are rounded up to 64-byte classes; larger ones are rare and go to the heap directly.
constexpr std::size_t FRAME_CLASS = 64;
constexpr std::size_t FRAME_CLASSES = 32;
struct FreeFrame {
    FreeFrame* next;
};
// Never freed: frames may be released during static destruction, after any owner would be gone.
FreeFrame* freeFrames[FRAME_CLASSES] = {};

// Sizes 1 to 64 give class 0 and 65 gives class 1, a block of 128 bytes. Sizes above 2048 fall
// outside the classes.
std::size_t FrameClass(std::size_t size) {
    return (size + FRAME_CLASS - 1) / FRAME_CLASS - 1;
}
} // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t k = FrameClass(size);
    if (k >= FRAME_CLASSES) return ::operator new(size);
    if (FreeFrame* f = freeFrames[k]) {
        freeFrames[k] = f->next;
        return f;
    }
    return ::operator new((k + 1) * FRAME_CLASS);
}

// The size must lead to the same class as in operator new, since the block is handed out again as
// a full block of that class.
void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t k = FrameClass(size);
    if (k >= FRAME_CLASSES) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    // The dead frame's own first bytes hold the link, so the list needs no memory of its own.
    f->next = freeFrames[k];
    freeFrames[k] = f;
}
#else
// Under AddressSanitizer frames come from the heap, so a routine resumed after its frame was
// freed is still caught in the test build.
void* Routine::promise_type::operator new(std::size_t size) {
    return ::operator new(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t) noexcept {
    ::operator delete(frame);
}
#endif

// Rethrowing is the way to reach the exception's type. Nothing leaves this function, so the
// coroutine goes on to its final suspend and the scheduler ends it like one that returned.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error("a routine stopped with an exception: {0}", e.what());
    } catch (...) {
        Log::Error("a routine stopped with an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

// Only a routine that was never started still has a handle here; Release has emptied the others.
Routine::~Routine() {
    if (handle) handle.destroy();
}

// Returning false resumes the parent at once, true leaves it suspended. Without a scheduler or
// owner the nested routine is dropped without having run.
bool Routine::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
    RoutineScheduler* scheduler = parent.promise().scheduler;
    if (scheduler == nullptr || parent.promise().owner == nullptr) {
        child.destroy();
        child = {};
        return false;
    }
    // Start takes over the frame and runs the child up to its first wait before returning. If it
    // refuses the child, the returned id is 0, which counts as not running.
    RoutineHandle h = scheduler->Start(parent.promise().owner, Routine(child), parent.promise().id);
    child = {};
    if (!scheduler->IsRunning(h.Id())) return false; // finished at once: carry on without waiting a frame
    Mark(parent.promise(), RoutineWait::CHILD);
    // Due polls this id to release the parent, and Stop follows it to end the child too.
    parent.promise().childId = h.Id();
    return true;
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    Mark(h.promise(), RoutineWait::NEXT_FRAME);
}

void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    Mark(h.promise(), RoutineWait::GAME_TIME);
    // Waiting 1.5 seconds from game time 10.0 stores 11.5; the first later frame at or past that
    // resumes.
    h.promise().resumeAt = ClockOf(h.promise()).time + seconds;
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    Mark(h.promise(), RoutineWait::REAL_TIME);
    h.promise().resumeAt = ClockOf(h.promise()).unscaledTime + seconds;
}

// The predicate was already tested in await_ready, so this is reached only if it was false. It
// moves to the promise, where the scheduler can call it.
void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    Mark(h.promise(), RoutineWait::UNTIL);
    h.promise().until = std::move(predicate);
}

bool RoutineHandle::IsRunning() const {
    World* w = World::Current();
    return id != 0 && w != nullptr && w->IsRoutineRunning(id);
}

void RoutineHandle::Stop() const {
    if (World* w = World::Current(); w != nullptr && id != 0) w->StopRoutine(id);
}

} // namespace platform
