#include "vyre/tween/VyreTween.h"

#include "vyre/tween/EaseFunctions.h"
#include "vyre/tween/VyreTweenCore.h"

#include <algorithm>

namespace Vyre {

VyreTween* VyreTween::To(const void* target, float from, float to, float time) {
    VyreTweenCore::Initialize();
    return Create(target, from, to, time);
}

VyreTween* VyreTween::DelayedCall(float time, std::function<void()> callback) {
    VyreTweenCore::Initialize();
    VyreTween* tween = Create(nullptr, 0.0f, 1.0f, time);
    tween->OnComplete(std::move(callback));
    tween->Start();
    return tween;
}

VyreTween* VyreTween::Create(const void* target, float from, float to, float duration) {
    VyreTween* tween = nullptr;
    if (!_pooledTweens.Empty()) {
        tween = _pooledTweens.Front();
        _pooledTweens.PopFront();
    } else {
        _allTweens.push_back(std::make_unique<VyreTween>());
        tween = _allTweens.back().get();
    }
    ++tween->generation;
    tween->createdInWalk = _driverWalk;
    tween->running = false;
    tween->pooled = false;
    tween->delay = 0.0f;
    tween->easeType = EaseType::LINEAR;
    tween->current = 0.0f;
    tween->_updateCallback = nullptr;
    tween->_completeCallback = nullptr;
    tween->target = target;
    tween->from = from;
    tween->to = to;
    tween->duration = duration;
    _activeTweens.push_back(tween);
    return tween;
}

float VyreTween::EaseValue(float from, float to, float progress, EaseType easeType) {
    return from + (to - from) * EaseFunctions::Evaluate(progress, 1.0f, easeType);
}

void VyreTween::CleanAll() {
    _activeTweens.clear();
    _pooledTweens.Clear();
    // The objects stay owned (a caller's reference must not dangle); the next creations make new ones.
    for (auto& tween : _allTweens) {
        tween->running = false;
        tween->pooled = true;
        tween->_updateCallback = nullptr;
        tween->_completeCallback = nullptr;
    }
}

VyreTween* VyreTween::SetDelay(float value) {
    delay = value;
    return this;
}
VyreTween* VyreTween::SetEase(EaseType value) {
    easeType = value;
    return this;
}
VyreTween* VyreTween::OnUpdate(std::function<void(float)> callback) {
    _updateCallback = std::move(callback);
    return this;
}
VyreTween* VyreTween::OnComplete(std::function<void()> callback) {
    _completeCallback = std::move(callback);
    return this;
}

void VyreTween::Report(float progress) {
    if (!_updateCallback) return;
    reporting = true;
    _updateCallback(EaseValue(from, to, progress, easeType));
    reporting = false;
    // Killed from inside its own update: the clean-up left the callback to be released here.
    if (pooled) _updateCallback = nullptr;
}

void VyreTween::Start() {
    if (duration == 0.0f && delay == 0.0f) {
        Report(1.0f);
        Finish();
        return;
    }
    running = true;
}

void VyreTween::Kill(bool complete) {
    if (!complete) {
        Clean();
        return;
    }
    current = duration + delay;
    Report(duration > 0.0f ? (current - delay) / duration : 1.0f);
    Finish();
}

void VyreTween::Finish() {
    const std::uint32_t mine = generation;
    if (_completeCallback) {
        // Moved out: the callback may start tweens or kill this one, and survives either.
        std::function<void()> complete = std::move(_completeCallback);
        _completeCallback = nullptr;
        complete();
    }
    // Killed inside the callback and already handed out again: it is somebody else's tween now.
    if (generation == mine) Clean();
}

void VyreTween::Clean() {
    running = false;
    if (pooled) return; // killed from inside its own completion: cleaned once already
    pooled = true;
    // What the callbacks hold (a node's per-run state, handles) goes now, not at the next hand-out.
    if (!reporting) _updateCallback = nullptr;
    _completeCallback = nullptr;
    auto found = std::find(_activeTweens.begin(), _activeTweens.end(), this);
    if (found != _activeTweens.end()) _activeTweens.erase(found);
    _pooledTweens.PushBack(this);
}

bool VyreTween::Update(float deltaTime) {
    if (!running) return false;
    current += deltaTime;
    const std::uint32_t mine = generation;
    if (current >= duration + delay) {
        current = duration + delay;
        Report(duration > 0.0f ? (current - delay) / duration : 1.0f);
        // Killed by its own update (and maybe handed out again): nothing of it is left to finish.
        if (pooled || generation != mine) return true;
        Finish();
        return true;
    }
    if (current > delay) Report((current - delay) / duration);
    // An update that killed its own tween took it off the list: the walk must not skip the next.
    return pooled || generation != mine;
}

} // namespace Vyre
