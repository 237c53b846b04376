/*
 * Answers time queries from the current world's TimeState, looked up on each call; without a
 * world, a default state gives zero times and a scale of 1.
 */
#include "platform/core/Time.h"

#include "platform/core/World.h"

namespace platform {
namespace {
const TimeState& State() {
    static const TimeState none;
    World* w = World::Current();
    return w != nullptr ? w->GetTime() : none;
}
} // namespace

float Time::UnscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::GameTime() {
    return static_cast<float>(State().time);
}
// Keeps the double: around 100000 seconds, neighbouring floats are already about 0.008 seconds
// apart.
double Time::GameTimePrecise() {
    return State().time;
}
float Time::RealtimeSinceStartup() {
    return static_cast<float>(State().unscaledTime);
}
float Time::TimeScale() {
    return State().timeScale;
}
std::uint64_t Time::FrameCount() {
    return State().frameCount;
}

void Time::SetTimeScale(float scale) {
    if (World* w = World::Current()) w->GetTime().timeScale = scale < 0 ? 0 : scale;
}

} // namespace platform
