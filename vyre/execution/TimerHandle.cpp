/*
 * Ties a handle to one use of a recycled tween by storing its generation in Attach and comparing
 * it in Kill.
 */
#include "vyre/execution/TimerHandle.h"

#include "vyre/tween/VyreTween.h"

namespace Vyre {

void TimerHandle::Attach(VyreTween* tween) {
    _tween = tween;
    _generation = tween->Generation();
}

void TimerHandle::Kill() {
    // After firing or an earlier kill the tween may already serve somebody else, so it is left
    // alone.
    if (_done) return;
    _done = true;
    if (_tween != nullptr && _tween->Generation() == _generation && _tween->IsRunning()) _tween->Kill(false);
    _tween = nullptr;
}

} // namespace Vyre
