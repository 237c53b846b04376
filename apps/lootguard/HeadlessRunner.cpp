/*
 * Steps the world in frames of fixed length, with no waiting in between, until the asked span of
 * unscaled time is over or the game quits. The time is read through a reference, so the loop and
 * the reports see the values each Step leaves behind.
 */
#include "HeadlessRunner.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <chrono>
#include <fmt/format.h>
#include <ostream>

namespace platform {

HeadlessRunner::HeadlessRunner(World& world_, std::ostream& out_) : world(world_), out(out_) {}

void HeadlessRunner::Run(double seconds) {
    const LogCapture log;
    const TimeState& time = world.GetTime();
    const double start = time.unscaledTime;
    const double end = start + seconds;
    double nextProgress = start + PROGRESS_EVERY;
    out << fmt::format("running scene \"{}\" headless for {:.1f} s: {} objects\n", world.ActiveSceneName(),
                       seconds, world.ObjectCount())
        << std::flush;
    using Clock = std::chrono::steady_clock;
    Clock::duration simulating{0};
    long frames = 0;
    // Half a frame of slack: the sum of float deltas drifts, and one frame too many would pass
    // the end a whole frame late.
    while (time.unscaledTime + DT * 0.5 < end && !Application::QuitRequested()) {
        const Clock::time_point stepStart = Clock::now();
        world.Step(DT);
        simulating += Clock::now() - stepStart;
        ++frames;
        // The same half frame of slack: after 600 frames the sum may read 9.9999 s, and the line
        // for 10 s still comes at that frame, not one later.
        if (time.unscaledTime + DT * 0.5 >= nextProgress) {
            out << fmt::format("{:.1f} s (game time {:.1f} s), frame {}, {} objects\n",
                               time.unscaledTime - start, time.time, time.frameCount, world.ObjectCount())
                << std::flush;
            nextProgress += PROGRESS_EVERY;
        }
    }
    // The mean divides by the frames of this run, not by the world's frameCount. A run of 0.005 s
    // is shorter than the half frame of slack, about 0.0083 s, so it steps nothing and the mean is
    // given as 0.0.
    out << fmt::format("{} after {:.1f} s, {} frames: {} warnings, {} errors\n",
                       Application::QuitRequested() ? "quit" : "done", time.unscaledTime - start,
                       time.frameCount, log.Count(LogLevel::WARNING), log.Count(LogLevel::ERROR))
        // Three significant digits: a release build's frame is a few microseconds.
        << fmt::format("mean simulation {:.3g} ms per frame\n",
                       frames > 0 ? std::chrono::duration<double, std::milli>(simulating).count() / frames
                                  : 0.0)
        << std::flush;
}

} // namespace platform
