#pragma once
// Game time of the current world: scaled frame delta, time since start, frame counter.

#include <cstdint>

namespace platform {

struct TimeState {
    double time = 0;         // scaled seconds since the world started
    double unscaledTime = 0; // real seconds since start (sum of the raw frame deltas)
    float deltaTime = 0;     // scaled delta of the current frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    std::uint64_t frameCount = 0; // frames stepped so far; the current frame's number
};

class Time {
public:
    // Inline: components read the delta every frame.
    static float DeltaTime() { return current != nullptr ? current->deltaTime : 0.0f; }
    static float UnscaledDeltaTime();
    static float GameTime(); // scaled seconds since start
    static double GameTimePrecise();
    static float RealtimeSinceStartup(); // unscaled seconds since start
    static float TimeScale();
    static void SetTimeScale(float scale); // negative values clamp to 0
    static std::uint64_t FrameCount();

private:
    friend class World;
    static inline const TimeState* current = nullptr; // the current world's clock
};

} // namespace platform
