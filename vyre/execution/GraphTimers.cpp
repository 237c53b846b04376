#include "vyre/execution/GraphTimers.h"

#include "vyre/tween/VyreTween.h"

#include <algorithm>

namespace Vyre {

TimerHandle* GraphTimers::Start(float seconds, const void* target, std::function<void()> callback) {
    std::erase_if(_timers, [](const std::unique_ptr<TimerHandle>& t) { return t->IsDone(); });
    _timers.push_back(std::make_unique<TimerHandle>(target));
    TimerHandle* handle = _timers.back().get();
    VyreTween* tween = VyreTween::To(target, 0.0f, 1.0f, seconds);
    handle->Attach(tween);
    tween->OnComplete([handle, callback = std::move(callback)] {
        // Handles are freed only once done, and a killed tween never calls back: the handle is
        // alive here. It is not touched after the callback, which may free it.
        handle->MarkDone();
        callback();
    });
    tween->Start();
    return handle;
}

void GraphTimers::KillAll() {
    // A kill runs no callback, so nothing can add to the list meanwhile.
    for (auto& t : _timers)
        t->Kill();
    _timers.clear();
}

std::size_t GraphTimers::Pending() const {
    return static_cast<std::size_t>(
        std::count_if(_timers.begin(), _timers.end(), [](const auto& t) { return !t->IsDone(); }));
}

} // namespace Vyre
