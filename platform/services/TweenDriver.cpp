/*
 * Feeds each frame's delta time to the tween service and clears its tweens on destruction.
 */
#include "platform/services/TweenDriver.h"

#include "platform/core/Time.h"
#include "platform/services/TweenService.h"

namespace platform {

void TweenDriver::Update() {
    TweenService::Advance(Time::DeltaTime());
}

void TweenDriver::OnDestroy() {
    TweenService::Clear();
}

} // namespace platform
