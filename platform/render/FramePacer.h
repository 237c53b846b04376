#pragma once
// How many fixed simulation steps a rendered frame runs. The game always steps by STEP (1/60 s):
// fast-forward runs more of those steps per frame, never a longer one, so ×4 plays exactly the
// game ×1 plays, only sooner. Real time that piles up (a stalled window, a debugger) is dropped
// past MAX_BACKLOG instead of being caught up in a burst.

namespace platform {

class FramePacer {
public:
    static constexpr float STEP = 1.0f / 60.0f;
    static constexpr int SPEEDS[] = {1, 2, 4};
    static constexpr double MAX_BACKLOG = 0.25; // real seconds

    // A speed that is not one of SPEEDS becomes 1.
    explicit FramePacer(int speed = 1) { SetSpeed(speed); }

    int Speed() const { return speed; }
    void SetSpeed(int value);
    // ×1 → ×2 → ×4 → ×1.
    void CycleSpeed();
    static bool IsSpeed(int value);

    // Steps for `elapsed` real seconds since the last frame; the remainder carries over.
    int StepsFor(double elapsed);

private:
    int speed = 1;
    double owed = 0.0; // real seconds not yet simulated
};

} // namespace platform
