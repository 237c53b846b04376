#pragma once
// Wall-clock time spent with the application paused in the background. No frame runs then, so
// timers that count down every frame would lose it; and the pause save already wrote them, so it
// counts as no closed time either. The owner takes the seconds on resume and subtracts them.

#include "platform/core/Clock.h"

#include <optional>

namespace game {

class PausedTime {
public:
    void Paused();
    // Seconds of wall time since Paused(), never negative (a clock set back counts as none);
    // 0 when not paused. Clears the pause, so the time is handed out once.
    double TakeSecondsSincePause();
    bool IsPaused() const { return pausedAt.has_value(); }

private:
    std::optional<platform::Clock::TimePoint> pausedAt;
};

} // namespace game
