/*
 * Tests coroutine routines and delayed calls scheduled on a component: when they resume, how they
 * nest, and what ends them. Starting a routine runs it at once up to its first suspension; after
 * that it moves only when the world is stepped. Tests therefore check state right after the start,
 * then step by a known amount and check again. Guard objects and plain counters show when a
 * routine's frame is freed and how far it got.
 */
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <rttr/registration>

using namespace platform;

namespace {

// Placed in a coroutine as a local, it raises the counter when the coroutine's frame is destroyed,
// even if the body never finishes.
struct Guard {
    int* destroyed;
    ~Guard() { ++*destroyed; }
};

class Host : public Component {
public:
    int ticks = 0;
    std::vector<float> resumedAt;
    int namedCalls = 0;
    void Tick() { ++namedCalls; }

    Routine WaitTwice(float seconds) {
        co_await WaitForSeconds{seconds};
        resumedAt.push_back(Time::GameTime());
        co_await WaitForSeconds{seconds};
        resumedAt.push_back(Time::GameTime());
    }
    Routine CountFrames(int* guardCounter) {
        Guard g{guardCounter};
        // Never leaves the loop, so the guard's destructor can run only when the routine is
        // stopped from outside.
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
    Routine Inner(std::vector<std::string>* log) {
        log->push_back("inner start");
        co_await WaitForSeconds{0.5f};
        log->push_back("inner end");
    }
    Routine Outer(std::vector<std::string>* log) {
        log->push_back("outer start");
        co_await Inner(log);
        log->push_back("outer after inner");
    }
    // Has no suspension point, so a parent awaiting it can go on without waiting for a frame.
    Routine Immediate(std::vector<std::string>* log) {
        log->push_back("immediate");
        co_return;
    }
    Routine OuterOfImmediate(std::vector<std::string>* log) {
        co_await Immediate(log);
        log->push_back("same frame");
    }
    Routine StopsItself(RoutineHandle* self) {
        // The handle is assigned only after StartRoutine returns. Waiting a frame first makes sure
        // that self points at a filled handle.
        co_await NextFrame{};
        self->Stop();
        ++ticks; // still runs to the next suspension point
        co_await NextFrame{};
        ++ticks; // never reached
    }

    RTTR_ENABLE(Component)
};

} // namespace

// Registers Tick under its name so that calls scheduled by string can find it.
RTTR_REGISTRATION {
    rttr::registration::class_<Host>("RoutineTestHost").method("Tick", &Host::Tick);
}

namespace {

class Routines : public test::TestWorld {
protected:
    // Initialised after the TestWorld base, so a world is there for Create to use.
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
};

TEST_F(Routines, WaitForSecondsResumesOnFirstFrameAtOrPastTheTime) {
    host->StartRoutine(host->WaitTwice(0.25f));
    Step(20, 0.1f);
    ASSERT_EQ(host->resumedAt.size(), 2u);
    EXPECT_NEAR(host->resumedAt[0], 0.3f, 1e-4); // 0.25 falls between frames 2 and 3
    // The second wait counts from the actual resume at 0.3, so it is due at 0.55 and lands on 0.6.
    // Counting from 0.25 would give 0.5.
    EXPECT_NEAR(host->resumedAt[1], 0.6f, 1e-4);
}

TEST_F(Routines, ZeroWaitStillYieldsAFrame) {
    host->StartRoutine(host->WaitTwice(0.0f));
    EXPECT_TRUE(host->resumedAt.empty());
    Step();
    // One entry, not two: the second zero wait costs a frame of its own.
    EXPECT_EQ(host->resumedAt.size(), 1u);
}

TEST_F(Routines, TimeScaleStretchesWaits) {
    Time::SetTimeScale(0.5f);
    host->StartRoutine(host->WaitTwice(1.0f));
    // At half speed 1.9 s of stepping is 0.95 s of game time, just short of the 1 s wait. The next
    // 0.2 s brings it to 1.05.
    world.StepSeconds(1.9f, 0.1f);
    EXPECT_TRUE(host->resumedAt.empty());
    world.StepSeconds(0.2f, 0.1f);
    EXPECT_EQ(host->resumedAt.size(), 1u);
}

TEST_F(Routines, StopThroughHandleFreesTheRoutine) {
    int freed = 0;
    RoutineHandle h = host->StartRoutine(host->CountFrames(&freed));
    // The first tick happens inside StartRoutine; the three steps after it bring the count to 4.
    EXPECT_EQ(host->ticks, 1);
    Step(3);
    EXPECT_EQ(host->ticks, 4);
    h.Stop();
    EXPECT_FALSE(h.IsRunning());
    // Stop frees the frame, locals included, before it returns; no further Step is needed.
    EXPECT_EQ(freed, 1);
    Step(3);
    EXPECT_EQ(host->ticks, 4);
}

TEST_F(Routines, RoutinesEndWithTheirOwner) {
    int freed = 0;
    host->StartRoutine(host->CountFrames(&freed));
    Destroy(host->GetGameObject());
    Step();
    EXPECT_EQ(freed, 1);
}

TEST_F(Routines, DeactivatingTheObjectEndsRoutinesButDisablingDoesNot) {
    int freed = 0;
    RoutineHandle h = host->StartRoutine(host->CountFrames(&freed));
    host->SetEnabled(false);
    Step();
    EXPECT_TRUE(h.IsRunning());
    host->GetGameObject()->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(freed, 1);
    LogCapture warnings;
    // Starting on an inactive object is refused with a warning and a handle that isn't running,
    // not with an abort.
    EXPECT_FALSE(host->StartRoutine(host->CountFrames(&freed)).IsRunning());
    EXPECT_EQ(warnings.Count(LogLevel::WARNING), 1u);
}

TEST_F(Routines, NestedRoutineRunsToTheEndBeforeTheParentGoesOn) {
    std::vector<std::string> log;
    host->StartRoutine(host->Outer(&log));
    EXPECT_THAT(log, ::testing::ElementsAre("outer start", "inner start"));
    world.StepSeconds(0.35f, 0.1f); // 4 frames: 0.4 s of the inner 0.5 s wait
    EXPECT_EQ(log.size(), 2u);
    // Three more frames reach 0.7 s, past the inner wait. The parent goes on in the same frame in
    // which the inner routine ends.
    world.StepSeconds(0.3f, 0.1f);
    EXPECT_THAT(log, ::testing::ElementsAre("outer start", "inner start", "inner end", "outer after inner"));

    log.clear();
    host->StartRoutine(host->OuterOfImmediate(&log));
    EXPECT_THAT(log, ::testing::ElementsAre("immediate", "same frame"));
}

TEST_F(Routines, StoppingTheParentStopsTheNestedRoutine) {
    std::vector<std::string> log;
    RoutineHandle h = host->StartRoutine(host->Outer(&log));
    h.Stop();
    Step(60);
    EXPECT_THAT(log, ::testing::ElementsAre("outer start", "inner start"));
}

TEST_F(Routines, ARoutineMayStopItself) {
    RoutineHandle h;
    h = host->StartRoutine(host->StopsItself(&h));
    Step(5);
    // Stop called from inside does not cut the body short. The tick after it counts, and the
    // second wait is never resumed.
    EXPECT_EQ(host->ticks, 1);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(Routines, DelayedAndRepeatingCalls) {
    int once = 0, repeated = 0;
    host->Invoke([&] { ++once; }, 0.5f);
    InvokeHandle rep = host->InvokeRepeating([&] { ++repeated; }, 0.0f, 0.1f);
    world.StepSeconds(1.0f, 0.05f);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 11); // at 0.0, 0.1, ... 1.0
    host->CancelInvoke(rep);
    world.StepSeconds(1.0f, 0.05f);
    EXPECT_EQ(repeated, 11);

    // A long frame catches up on every interval it skipped.
    host->InvokeRepeating([&] { ++repeated; }, 0.1f, 0.1f);
    // The timer is first due 0.1 s from now, so one 0.55 s frame covers 0.1 to 0.5: five calls,
    // from 11 to 16.
    Step(1, 0.55f);
    EXPECT_EQ(repeated, 16);
}

TEST_F(Routines, DelayedCallsByNameAndCancelByName) {
    host->InvokeRepeating("Tick", 0.0f, 0.5f);
    EXPECT_TRUE(host->IsInvoking("Tick"));
    world.StepSeconds(1.0f, 0.1f);
    // Called at 0.0, 0.5 and 1.0: a zero delay counts as a call of its own.
    EXPECT_EQ(host->namedCalls, 3);
    host->CancelInvoke("Tick");
    EXPECT_FALSE(host->IsInvoking());

    LogCapture warnings;
    host->Invoke("NoSuchMethod", 0.0f);
    Step();
    EXPECT_TRUE(warnings.ContainsSubstring(LogLevel::WARNING, "NoSuchMethod"));
}

TEST_F(Routines, DelayedCallsEndWithTheirOwner) {
    int calls = 0;
    host->Invoke([&] { ++calls; }, 0.5f);
    // The host pointer dangles from here on, which is why the counter is a local and not a field
    // of the component.
    DestroyImmediate(host->GetGameObject());
    world.StepSeconds(1.0f);
    EXPECT_EQ(calls, 0);
}

} // namespace
