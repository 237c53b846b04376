#pragma once
// The player's pause and fast-forward, asked for alike by the window's keys (Esc, Space) and by
// the game's own buttons, which a finger can press. The window applies them: it steps nothing
// while paused (the world hears the application pause, so the game saves) and runs more fixed
// steps per frame when fast (FramePacer). Without a window the requests are only recorded.

#include "platform/core/Event.h"

namespace platform {

class PlayControl {
public:
    static bool IsPaused() { return paused; }
    static void SetPaused(bool value);
    static void TogglePause() { SetPaused(!paused); }

    // One of FramePacer::SPEEDS; any other value becomes 1.
    static int Speed() { return speed; }
    static void SetSpeed(int value);
    // ×1 → ×2 → ×4 → ×1.
    static void CycleSpeed();

    // Raised after a change, with the new value.
    static inline Event<bool> OnPausedChanged;
    static inline Event<int> OnSpeedChanged;

    // Back to running at ×1 (a new world in tests).
    static void Reset();

private:
    static inline bool paused = false;
    static inline int speed = 1;
};

} // namespace platform
