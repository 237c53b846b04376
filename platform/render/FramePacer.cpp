#include "platform/render/FramePacer.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace platform {

bool FramePacer::IsSpeed(int value) {
    return std::find(std::begin(SPEEDS), std::end(SPEEDS), value) != std::end(SPEEDS);
}

void FramePacer::SetSpeed(int value) {
    speed = IsSpeed(value) ? value : 1;
}

void FramePacer::CycleSpeed() {
    const auto* it = std::find(std::begin(SPEEDS), std::end(SPEEDS), speed);
    speed = (it == std::end(SPEEDS) || it + 1 == std::end(SPEEDS)) ? SPEEDS[0] : *(it + 1);
}

int FramePacer::StepsFor(double elapsed) {
    if (!(elapsed > 0.0)) elapsed = 0.0;
    owed = std::min(owed + elapsed, MAX_BACKLOG);
    // A frame a hair early (vsync jitter) still gets its step; the difference is borrowed.
    const double slack = STEP * 0.1;
    const int frames = static_cast<int>(std::floor((owed + slack) / STEP));
    owed -= frames * static_cast<double>(STEP);
    return frames * speed;
}

void FramePacer::SetRefreshInterval(double seconds) {
    refreshInterval = seconds > 0.0 ? seconds : STEP;
}

void FramePacer::SetVsyncClaimed(bool claimed) {
    vsyncClaimed = claimed;
    measured = 0;
    meanBusy = 0.0;
    pacing = !claimed;
}

double FramePacer::SleepAfterFrame(double busy) {
    if (!(busy > 0.0)) busy = 0.0;
    // A running mean over about PROBE_FRAMES frames: one early present (vsync catching up after
    // a late frame) must not start the sleeping, a stream of them must.
    if (measured < PROBE_FRAMES) ++measured;
    meanBusy += (busy - meanBusy) / measured;
    if (vsyncClaimed && measured == PROBE_FRAMES) pacing = meanBusy < refreshInterval * VSYNC_SHARE;
    if (!pacing) return 0.0;
    return std::max(0.0, refreshInterval - busy);
}

} // namespace platform
