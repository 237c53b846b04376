#pragma once
// Timed routines: C++20 coroutines started on a component, which owns them.
//
//   Routine Spawn() { for (...) { Create(); co_await WaitForSeconds{1.5f}; } }
//   RoutineHandle h = StartRoutine(Spawn());
//
// A routine runs at once up to its first wait. It is then resumed in the frame's routine phase
// (after the updates) once its wait is over:
//   co_await NextFrame{}            - the next frame;
//   co_await WaitForSeconds{s}      - the first frame whose game time is >= now + s (scaled
//                                     time; never the frame it started waiting in);
//   co_await WaitForSecondsRealtime{s} - the same on unscaled time;
//   co_await WaitUntil{pred}        - the first frame in which pred() holds;
//   co_await OtherRoutine()         - until that nested routine has finished.
// A routine ends when it returns, when it is stopped through its handle or its owner, when its
// owner's object is deactivated, or when its owner is destroyed.

#include "platform/core/Ref.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>

namespace platform {

class Component;
class RoutineScheduler;

enum class RoutineWait : std::uint8_t { NONE, NEXT_FRAME, GAME_TIME, REAL_TIME, UNTIL, CHILD };

class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::NONE;
        std::uint64_t suspendedFrame = 0;
        double resumeAt = 0;
        std::function<bool()> until;
        std::uint64_t childId = 0;
        std::uint64_t id = 0; // set when started
        Component* owner = nullptr;
        RoutineScheduler* scheduler = nullptr; // the one running it: waits read its clock

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Coroutine frames come from free lists by size class: effects start a routine per hit,
        // and a busy battle would otherwise allocate every frame.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to whoever runs it.
    Handle Release() {
        Handle h = handle;
        handle = {};
        return h;
    }

    // Awaiting a routine inside a routine runs it as a nested routine of the same owner.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(std::coroutine_handle<promise_type> parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    Handle handle;
};

// Stops or queries a started routine. Copyable; a handle to an ended routine does nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id_) : id(id_) {}
    bool IsRunning() const;
    void Stop() const;
    std::uint64_t Id() const { return id; }
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle&) const = default;

private:
    std::uint64_t id = 0;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

} // namespace platform
