#pragma once
// Runs the game without a window for a number of seconds, as fast as the CPU allows, and says
// what it does: the scene and its objects at the start, a progress line every ten seconds, and a
// summary at the end, with the mean real time a frame spent stepping the world. Warnings and
// errors reach the console through the log as they happen.

#include <iosfwd>

namespace platform {

class World;

class HeadlessRunner {
public:
    static constexpr double DEFAULT_SECONDS = 120;
    static constexpr float DT = 1.0f / 60.0f;
    static constexpr double PROGRESS_EVERY = 10;

    HeadlessRunner(World& world, std::ostream& out);

    // Steps frames of DT until `seconds` have passed (unscaled, so a game that sets the time
    // scale to 0 still ends) or the game asks to quit.
    void Run(double seconds);

private:
    World& world;
    std::ostream& out;
};

} // namespace platform
