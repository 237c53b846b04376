#pragma once
// The graphs' tween: one float from `from` to `to` over `duration` seconds after an optional
// delay, its progress reshaped by an easing curve, reported every frame to an update callback,
// with a completion callback at the end. Tweens without an update callback are the graphs' timers.
//
// Tweens are pooled: the two static collections own every tween object. A caller may hold a tween
// only until it completes or is killed; after its clean-up the same object is handed out again by
// the next creation. One driver (VyreTweenCore) advances every running tween once per frame, in
// creation order, by the game's frame time. A tween created while the driver walks the list (by a
// callback) takes its first step in the next frame, so callbacks that keep starting short tweens
// can never keep a frame from ending.

#include "vyre/execution/IActiveTween.h"
#include "vyre/tween/EaseType.h"
#include "vyre/tween/TweenQueue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Vyre {

class VyreTween : public IActiveTween {
public:
    // A new registered tween, not running yet: set delay, ease and callbacks, then Start().
    static VyreTween* To(const void* target, float from, float to, float time);
    // A timer: calls `callback` after `time` seconds.
    static VyreTween* DelayedCall(float time, std::function<void()> callback);
    static float EaseValue(float from, float to, float progress, EaseType easeType);
    // Drops every tween, running or pooled, without any callback.
    static void CleanAll();

    VyreTween* SetDelay(float value);
    VyreTween* SetEase(EaseType value);
    VyreTween* OnUpdate(std::function<void(float)> callback);
    VyreTween* OnComplete(std::function<void()> callback);
    void Start();
    // With complete: jumps to the end, reports the final value and completes; without: no callback.
    void Kill(bool complete);

    // The graph's view: the target by identity, a kill without completion, the hand-out count.
    const void* GetTweenTarget() const override { return target; }
    void Kill() override { Kill(false); }
    std::uint32_t GetGeneration() const override { return generation; }
    // The frame step; true when the tween finished in this call and removed itself.
    bool Update(float deltaTime);

    const void* GetTarget() const { return target; }
    float GetDelay() const { return delay; }
    float GetFrom() const { return from; }
    float GetTo() const { return to; }
    float GetDuration() const { return duration; }
    float GetCurrent() const { return current; }
    bool IsRunning() const { return running; }
    // Changes each time the pool hands this object out: a holder that kept the value it saw can
    // tell its own tween from a later owner's.
    std::uint32_t Generation() const { return generation; }

    EaseType easeType = EaseType::LINEAR;

    // The registered tweens in creation order, and the pool, for the driver and for tests.
    static const std::vector<VyreTween*>& ActiveTweens() { return _activeTweens; }
    static std::size_t PooledCount() { return _pooledTweens.Size(); }

    // The driver opens each frame's walk with this; tweens created until the next call carry the
    // returned number and are passed over by this walk.
    static std::uint64_t BeginDriverWalk() { return ++_driverWalk; }
    bool CreatedInWalk(std::uint64_t walk) const { return createdInWalk == walk; }

private:
    static VyreTween* Create(const void* target, float from, float to, float duration);
    void Clean();
    void Report(float progress);
    // The completion: the callback, then the clean-up.
    void Finish();

    static inline std::vector<VyreTween*> _activeTweens;
    static inline TweenQueue _pooledTweens;
    // Owns every tween object ever made; the two lists above only point into it.
    static inline std::vector<std::unique_ptr<VyreTween>> _allTweens;
    static inline std::uint64_t _driverWalk = 0;

    const void* target = nullptr;
    float delay = 0.0f;
    float from = 0.0f;
    float to = 0.0f;
    float duration = 0.0f;
    float current = 0.0f;
    bool running = false;
    bool pooled = false;
    std::uint32_t generation = 0; // counts the hand-outs of this object
    std::uint64_t createdInWalk = 0;
    bool reporting = false; // inside the update callback, which must outlive its own call
    std::function<void(float)> _updateCallback;
    std::function<void()> _completeCallback;
};

} // namespace Vyre
