#include "game/shop/PausedTime.h"

#include <chrono>

namespace game {

void PausedTime::Paused() {
    // A second pause notice keeps the first instant: the time away started there.
    if (!pausedAt) pausedAt = platform::Clock::UtcNow();
}

double PausedTime::TakeSecondsSincePause() {
    if (!pausedAt) return 0.0;
    const auto away = platform::Clock::UtcNow() - *pausedAt;
    pausedAt.reset();
    const double seconds = std::chrono::duration<double>(away).count();
    return seconds > 0.0 ? seconds : 0.0;
}

} // namespace game
