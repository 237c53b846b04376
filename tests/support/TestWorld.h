#pragma once
// A world for one test: steps frames with a fixed delta and captures the log.

#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

namespace platform::test {

class TestWorld : public ::testing::Test {
protected:
    TestWorld() { Log::SetConsoleEnabled(false); }
    ~TestWorld() override { Log::SetConsoleEnabled(true); }

    void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i)
            world.Step(dt);
    }

    LogCapture log;
    World world;
};

} // namespace platform::test
