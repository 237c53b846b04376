/*
 * Keeps one process-wide pause flag and speed whose listeners hear only real changes: each setter
 * returns early on an equal value, stores the new one, then raises its event. Reset writes the
 * fields directly and raises nothing.
 */
#include "platform/render/PlayControl.h"

#include "platform/render/FramePacer.h"

namespace platform {

void PlayControl::SetPaused(bool value) {
    if (paused == value) return;
    paused = value;
    OnPausedChanged.Invoke(paused);
}

void PlayControl::SetSpeed(int value) {
    const int next = FramePacer::IsSpeed(value) ? value : 1;
    if (next == speed) return;
    speed = next;
    OnSpeedChanged.Invoke(speed);
}

void PlayControl::CycleSpeed() {
    FramePacer pacer(speed);
    pacer.CycleSpeed();
    SetSpeed(pacer.Speed());
}

void PlayControl::Reset() {
    paused = false;
    speed = 1;
}

} // namespace platform
