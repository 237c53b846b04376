// The engine's programmer-error asserts: each names what was wrong and how to fix it, and ends a
// debug run where the fault happens.

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

#include <functional>
#include <gtest/gtest.h>

using namespace platform;

namespace {

class Reenters : public Component {
protected:
    // Update runs while the outer Step is still on the stack, so this inner Step is the re-entry
    // that the first case expects to abort.
    void Update() override { GetGameObject()->GetWorld()->Step(0.1f); }
};

class SchedulesInOnDestroy : public Component {
protected:
    void OnDestroy() override {
        // The callback is empty because the scheduling call itself is under test, made while the
        // component is being destroyed.
        Invoke([] {}, 1.0f);
    }
};

class Idle : public Component {
public:
    Routine Wait() { co_await NextFrame{}; }
};

struct Case {
    const char* name;
    std::function<void()> fault;
    const char* message; // a regular expression over the assert's output
};

TEST(EngineAsserts, ProgrammerErrorsAbortWithTheFix) {
    // This style re-executes the test binary for the child, which runs this test again from the
    // top. The settings before the loop therefore apply in the child too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Log::SetConsoleEnabled(false);
    const Case cases[] = {
        {"Step from inside a frame",
         [] {
             World world;
             GameObject::Create("A")->AddComponent<Reenters>();
             world.Step(0.1f);
             world.Step(0.1f);
         },
         "World::Step was called from inside a frame; step the world only from the outer loop"},
        {"a second world",
         [] {
             World first;
             World second;
         },
         "a second World was created while one exists; destroy the first one"},
        {"a routine on a detached component",
         [] {
             World world;
             // Built on the stack and not handed to the world, so the component added to it has no
             // scene to schedule in.
             GameObject detached("Loose");
             Idle* idle = detached.AddComponent<Idle>();
             idle->StartRoutine(idle->Wait());
         },
         "scheduled on a component that is not in a scene; add its object to the world"},
        {"a delayed call from a destroyed component",
         [] {
             World world;
             DestroyImmediate(GameObject::Create("A")->AddComponent<SchedulesInOnDestroy>());
         },
         "scheduled on a destroyed component; stop scheduling once OnDestroy has run"},
        {"Destroy with no world", [] { Destroy(nullptr); }, "Destroy was called with no world"},
        {"reaching through a stale handle",
         [] {
             World world;
             Ref<Transform> t = GameObject::Create("A")->GetTransform();
             // The handle still resolves for this call; it goes stale only once the call returns,
             // so the next line is the one at fault.
             DestroyImmediate(t->GetGameObject());
             t->SetLocalPosition({1, 0, 0});
         },
         "a Ref was used after its target was destroyed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fault runs in a child process, so a World left by one case can't trip the
        // single-world assert in the next. The pattern may match anywhere in the child's stderr.
        EXPECT_DEATH(c.fault(), c.message);
    }
}

} // namespace
