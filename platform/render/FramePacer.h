#pragma once
// How many fixed simulation steps a rendered frame runs. The game always steps by STEP (1/60 s):
// fast-forward runs more of those steps per frame, never a longer one, so ×4 plays exactly the
// game ×1 plays, only sooner. Real time that piles up (a stalled window, a debugger) is dropped
// past MAX_BACKLOG instead of being caught up in a burst.
//
// It also paces the window's frames. A renderer may claim vsync and still present at once (a
// compositor or driver that ignores the request), and the loop would then spin a core drawing
// frames nobody sees. So the pacer watches how long frames take up to the end of their present
// and, when they come faster than the display refreshes, sleeps out the rest of the interval.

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

    // Frames measured before a claimed vsync is judged; until then it is trusted.
    static constexpr int PROBE_FRAMES = 30;
    // Frames busier than this share of the refresh interval count as waiting for the display.
    static constexpr double VSYNC_SHARE = 0.75;

    // The display's refresh interval in seconds; 0 or less (unknown) means STEP.
    void SetRefreshInterval(double seconds);
    double RefreshInterval() const { return refreshInterval; }
    void SetVsyncClaimed(bool claimed);
    // `busy` is the real time from the start of a frame to the end of its present, the pacer's
    // own sleep left out. Returns the seconds to sleep before the next frame starts.
    double SleepAfterFrame(double busy);
    // Whether frames are slept out to the refresh interval: no vsync claimed, or a claimed one
    // measured not to wait.
    bool Pacing() const { return pacing; }
    // The mean busy time the judgement rests on.
    double MeanBusy() const { return meanBusy; }

private:
    int speed = 1;
    double owed = 0.0; // real seconds not yet simulated
    double refreshInterval = STEP;
    bool vsyncClaimed = false;
    bool pacing = true;
    int measured = 0;
    double meanBusy = 0.0;
};

} // namespace platform
