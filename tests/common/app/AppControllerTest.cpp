/*
 * Builds small object trees of scripted extensions, steps the test world frame by frame, and
 * checks in what order AppController starts them and what it reports. Dependencies come from
 * metadata attached at type registration, while label and answer are set per probe. A started
 * probe writes its label through a static pointer into the fixture, whose vectors also collect
 * progress and failures from the controller's events, so the fixture must exist before a probe is
 * started. Later tests take the sequence runner, the singleton base and the reflection helpers on
 * their own.
 */
#include "support/TestWorld.h"

#include "common/app/AppController.h"
#include "common/app/ExtensionDependency.h"

#include <gmock/gmock.h>
#include <rttr/registration>

using namespace platform;
using common::AppController;
using common::AppExtension;
using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::IsEmpty;

namespace {

// TWICE answers again after its first completion, and LATER hands the completion callback to the
// test, which decides when it is called.
enum class Answer { COMPLETE, FAIL, NEVER, TWICE, LATER };

// An extension that records when it was started and answers as told.
class Probe : public AppExtension {
public:
    // Points into the running AppStart fixture and is null outside one. Initialize dereferences it
    // without a check, so a probe may be started only while such a fixture is alive.
    static inline std::vector<std::string>* started = nullptr;
    Answer answer = Answer::COMPLETE;
    std::string label;
    // Filled only when a LATER probe is started; a test must step far enough for that before
    // calling it.
    common::CompleteCallback pendingComplete;

    void Initialize(common::CompleteCallback p_onComplete, common::FailedCallback p_onFailed) override {
        // Recorded before the answer is given, so a probe that fails still appears in the list.
        started->push_back(label);
        switch (answer) {
        case Answer::COMPLETE:
            p_onComplete();
            break;
        case Answer::FAIL:
            p_onFailed(label + " broke");
            break;
        case Answer::NEVER:
            break;
        case Answer::TWICE:
            // Three answers in one call: the first should count, the repeat should not advance the
            // sequence again, and the failure should not stop it.
            p_onComplete();
            p_onComplete();
            p_onFailed("too late");
            break;
        case Answer::LATER:
            // The callback is copied into the probe so that it can still be called after
            // Initialize has returned.
            pendingComplete = p_onComplete;
            break;
        }
    }
    RTTR_ENABLE(AppExtension)
};
class ProbeA : public Probe {
    RTTR_ENABLE(Probe)
};
class ProbeB : public Probe {
    RTTR_ENABLE(Probe)
};
class ProbeC : public Probe {
    RTTR_ENABLE(Probe)
};
class ProbeD : public Probe {
    RTTR_ENABLE(Probe)
};
class ProbeDChild : public ProbeD { // inherits D's dependency
    RTTR_ENABLE(ProbeD)
};
class Loner : public Probe { // depends on a type no scene holds
    RTTR_ENABLE(Probe)
};
class Absent : public Probe {
    RTTR_ENABLE(Probe)
};
class CycleX : public Probe {
    RTTR_ENABLE(Probe)
};
class CycleY : public Probe {
    RTTR_ENABLE(Probe)
};

} // namespace

// Registration runs during static initialization, before the tests. The declarations form the
// graph the ordering tests rely on: A needs B and C, B needs D, D needs C, and the child of D adds
// A to what it inherits. CycleX and CycleY need each other. Changing one declaration here changes
// the expected orders below.
RTTR_REGISTRATION {
    using namespace rttr;
    using common::ExtensionDependency;
    registration::class_<Probe>("Probe");
    registration::class_<ProbeA>("ProbeA")(ExtensionDependency::Declare<ProbeB, ProbeC>());
    registration::class_<ProbeB>("ProbeB")(ExtensionDependency::Declare<ProbeD>());
    registration::class_<ProbeC>("ProbeC");
    registration::class_<ProbeD>("ProbeD")(ExtensionDependency::Declare<ProbeC>());
    registration::class_<ProbeDChild>("ProbeDChild")(ExtensionDependency::Declare<ProbeA>());
    registration::class_<Loner>("Loner")(ExtensionDependency::Declare<Absent>());
    registration::class_<Absent>("Absent");
    registration::class_<CycleX>("CycleX")(ExtensionDependency::Declare<CycleY>());
    registration::class_<CycleY>("CycleY")(ExtensionDependency::Declare<CycleX>());
}

namespace {

// Keeps the recordings of one test. GoogleTest makes a new fixture for each test, so the vectors
// and the counter start out empty every time.
class AppStart : public test::TestWorld {
protected:
    AppStart() { Probe::started = &started; }
    // Cleared before the vector goes away, so the static does not keep pointing into a destroyed
    // fixture.
    ~AppStart() override { Probe::started = nullptr; }

    // The controller on a root object with one child per extension, in hierarchy order.
    AppController* Build(std::vector<std::unique_ptr<Probe>> probes) {
        // The tree is put together before the world adopts it, so the controller finds its
        // extensions already in place.
        auto root = std::make_unique<GameObject>("App");
        auto* controller = root->AddComponent<AppController>();
        for (auto& probe : probes) {
            // The label is read here because the next line moves the probe away.
            auto child = std::make_unique<GameObject>(probe->label);
            child->AddComponentOwned(std::move(probe));
            root->AddChildOwned(std::move(child));
        }
        world.Adopt(std::move(root));
        // Subscribing after adoption misses nothing, since the sequence begins only when the world
        // is stepped.
        controller->OnProgress.Subscribe([this](float p) { progress.push_back(p); });
        controller->OnInitialized.Subscribe([this] { ++initialized; });
        controller->OnFailed.Subscribe([this](const std::string& e) { failures.push_back(e); });
        return controller;
    }
    // T decides which declared dependencies apply, even though the result is held as a Probe:
    // RTTR_ENABLE in the subclass keeps its own type available through the base pointer.
    template <typename T>
    static std::unique_ptr<Probe> Make(std::string label, Answer answer = Answer::COMPLETE) {
        auto probe = std::make_unique<T>();
        probe->label = std::move(label);
        probe->answer = answer;
        return probe;
    }

    std::vector<std::string> started;
    std::vector<float> progress;
    std::vector<std::string> failures;
    int initialized = 0;
};

// Ends the recursion of the variadic overload below: for a single argument the plain function is
// preferred to the template.
std::vector<std::unique_ptr<Probe>> List(std::unique_ptr<Probe> a) {
    std::vector<std::unique_ptr<Probe>> v;
    v.push_back(std::move(a));
    return v;
}
// Needed because a braced list would have to copy its unique_ptr elements. The tail is built first
// and the head put in front, so List(a, b, c) grows from [c] to [b, c] to [a, b, c] and keeps the
// order of the arguments.
template <typename... P> std::vector<std::unique_ptr<Probe>> List(std::unique_ptr<Probe> a, P... rest) {
    auto v = List(std::move(rest)...);
    v.insert(v.begin(), std::move(a));
    return v;
}

TEST_F(AppStart, DependenciesComeFirstOneFrameApartWithProgressToOne) {
    // A needs B then C, B needs D, D needs C: the later declaration goes first.
    Build(List(Make<ProbeA>("A"), Make<ProbeB>("B"), Make<ProbeC>("C"), Make<ProbeD>("D")));
    EXPECT_FALSE(log.Contains(LogLevel::INFO, "Initializing AppController. ")); // not before the first frame
    Step(); // first frame: ordered, the first extension waits one frame
    EXPECT_THAT(started, IsEmpty());
    // The second frame starts one extension. With four of them, its completion makes the progress
    // 1/4.
    Step();
    EXPECT_THAT(started, ElementsAre("C"));
    EXPECT_THAT(progress, ElementsAre(FloatEq(0.25f)));
    Step(3);
    // The hierarchy order was A, B, C, D. C needs nothing and leads, D follows its C, B follows
    // its D, and A comes last because it needs both B and C.
    EXPECT_THAT(started, ElementsAre("C", "D", "B", "A"));
    EXPECT_THAT(progress, ElementsAre(FloatEq(0.25f), FloatEq(0.5f), FloatEq(0.75f), FloatEq(1.0f)));
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(log.Count(LogLevel::WARNING), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::INFO, "Initializing AppController. "));
}

// With no steps there is no fraction to report, yet listeners still get one progress of 1 and the
// end of the start-up. Both come on the first frame, without the extra frame that a first
// extension waits.
TEST_F(AppStart, NoExtensionsFinishesOnTheFirstFrame) {
    Build({});
    Step();
    EXPECT_THAT(progress, ElementsAre(FloatEq(1.0f)));
    EXPECT_EQ(initialized, 1);
}

TEST_F(AppStart, OneExtensionCompletingAtOnceFinishesOneFrameAfterTheFirst) {
    Build(List(Make<ProbeC>("C")));
    Step();
    // The first frame only orders the extensions, so even one that answers at once cannot finish
    // the start-up here.
    EXPECT_EQ(initialized, 0);
    Step();
    EXPECT_THAT(progress, ElementsAre(FloatEq(1.0f)));
    EXPECT_EQ(initialized, 1);
}

TEST_F(AppStart, AFailureStopsTheSequenceAndItsProgress) {
    // None of these types has a dependency present in the tree, so the hierarchy order stands and
    // the failure falls on the second of three.
    Build(List(Make<ProbeC>("one"), Make<Absent>("two", Answer::FAIL), Make<CycleX>("three")));
    Step(10);
    EXPECT_THAT(started, ElementsAre("one", "two"));
    // Only the first step is counted: the failing one adds no progress, and ten frames are more
    // than enough to show that the third is not started.
    EXPECT_THAT(progress, ElementsAre(FloatEq(1.0f / 3.0f)));
    EXPECT_THAT(failures, ElementsAre("two broke"));
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "Initialization failed: two broke"));
    EXPECT_EQ(initialized, 0);
}

// The warning gives the registered type names, not the labels. A missing dependency costs an
// extension neither its place in the sequence nor the completion of the start-up.
TEST_F(AppStart, MissingDependencyIsReportedAndTheExtensionStillStarts) {
    Build(List(Make<Loner>("loner")));
    Step(3);
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "Dependency Absent required by Loner not found."));
    EXPECT_THAT(started, ElementsAre("loner"));
    EXPECT_EQ(initialized, 1);
}

TEST_F(AppStart, CycleIsReportedAndEveryMemberStartsOnce) {
    Build(List(Make<CycleX>("x"), Make<CycleY>("y")));
    // Two extensions need three frames, one for ordering and one for each start. The fourth would
    // show a member that had been queued a second time.
    Step(4);
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "Cycled dependencies found on CycleX"));
    // Starting from x, its dependency y goes in front. y asks for x in turn, which is already in
    // the chain, so the cycle is reported there and the order stays y, x.
    EXPECT_THAT(started, ElementsAre("y", "x"));
    EXPECT_EQ(initialized, 1);
}

TEST_F(AppStart, DuplicateTypeIsStoredOnceAndBothStartTheFirstBeingTheDependency) {
    // B needs D: of the two D's, the first in the hierarchy is B's dependency.
    auto* controller =
        Build(List(Make<ProbeB>("B"), Make<ProbeD>("D1"), Make<ProbeD>("D2"), Make<ProbeC>("C")));
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "Duplicate extension type ProbeD"));
    // The names hold ProbeD once although two objects carry it. The second is left out of the
    // lookup by type but not out of the start sequence.
    EXPECT_THAT(controller->ExtensionTypeNames(), ElementsAre("ProbeB", "ProbeD", "ProbeC"));
    EXPECT_EQ(static_cast<Probe*>(controller->GetExtension<ProbeD>())->label, "D1");
    Step(6);
    // The chain of B pulls C and D1 forward. D2 is reached afterwards in hierarchy order, and its
    // own need for C is already met.
    EXPECT_THAT(started, ElementsAre("C", "D1", "B", "D2"));
    EXPECT_EQ(initialized, 1);
}

TEST_F(AppStart, InheritedDependenciesFollowTheClassOwn) {
    // ProbeDChild declares A and inherits D's C: its own first, so C ends up in front of A's chain.
    auto* controller =
        Build(List(Make<ProbeDChild>("child"), Make<ProbeA>("A"), Make<ProbeB>("B"), Make<ProbeC>("C")));
    // The order of this list matters: later entries are put further forward, so the inherited C
    // ends up ahead of A.
    EXPECT_THAT(common::ExtensionDependency::Of(rttr::type::get<ProbeDChild>()),
                ElementsAre(rttr::type::get<ProbeA>(), rttr::type::get<ProbeC>()));
    std::vector<std::string> order;
    // Read straight after Build, without stepping a frame, because the sorted order does not
    // depend on the extensions having been started.
    for (AppExtension* e : controller->GetDependencySortedExtensions())
        order.push_back(static_cast<Probe*>(e)->label);
    // child's chain: [child] → A's chain in front → C in front; B needs the child (a D): a cycle.
    EXPECT_THAT(order, ElementsAre("C", "B", "A", "child"));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::ERROR, "Cycled dependencies found on ProbeDChild"));
}

TEST_F(AppStart, GetExtensionPrefersTheExactTypeThenADerivedOne) {
    auto* controller = Build(List(Make<ProbeDChild>("child"), Make<ProbeD>("D")));
    // The child comes first in the hierarchy and is also a ProbeD, so this shows that an exact
    // match beats an earlier derived one.
    EXPECT_EQ(static_cast<Probe*>(controller->GetExtension<ProbeD>())->label, "D");
    // No object is exactly a Probe, so the first derived extension in hierarchy order is returned.
    EXPECT_EQ(static_cast<Probe*>(controller->GetExtension<Probe>())->label, "child");
    EXPECT_EQ(controller->GetExtension<ProbeA>(), nullptr);
    // The lookup by registered name must lead to the same object as the lookup by type, and an
    // unknown name gives null just as an absent type does.
    EXPECT_EQ(controller->GetExtension(std::string("ProbeD")), controller->GetExtension<ProbeD>());
    EXPECT_EQ(controller->GetExtension(std::string("NoSuchType")), nullptr);
}

TEST_F(AppStart, AnExtensionAnsweringTwiceCountsOnce) {
    // The declared dependencies agree with the hierarchy here: D needs C and B needs D. The order
    // therefore says nothing about sorting, only about the repeated answer.
    Build(List(Make<ProbeC>("twice", Answer::TWICE), Make<ProbeD>("next"), Make<ProbeB>("last")));
    Step(8);
    EXPECT_THAT(started, ElementsAre("twice", "next", "last"));
    // A second count of the first answer would show up as an additional entry or a skipped third,
    // and the late failure would have cut the list short.
    EXPECT_THAT(progress, ElementsAre(FloatEq(1.0f / 3.0f), FloatEq(2.0f / 3.0f), FloatEq(1.0f)));
    EXPECT_THAT(failures, IsEmpty());
    EXPECT_EQ(initialized, 1);
}

TEST_F(AppStart, SilentExtensionIsNamedAfterTheTimeLimitAndStartUpGoesOn) {
    auto* controller = Build(List(Make<ProbeC>("silent", Answer::LATER), Make<ProbeD>("after")));
    // Set before the first step, so the limit is in force when the extension is started.
    controller->extensionTimeLimit = 0.5f;
    Step(20); // a third of a second: still waiting
    EXPECT_THAT(started, ElementsAre("silent"));
    // At 60 frames a second, 20 frames are about 0.33 s and 40 about 0.67 s, so the limit of 0.5 s
    // runs out within this second batch.
    Step(20);
    EXPECT_TRUE(
        log.Contains(LogLevel::WARNING, "Extension ProbeC did not answer within 0.5 s; starting without it"));
    Step(2);
    EXPECT_THAT(started, ElementsAre("silent", "after"));
    EXPECT_EQ(initialized, 1);
    // Its answer, arriving after all, changes nothing.
    static_cast<Probe*>(controller->GetExtension<ProbeC>())->pendingComplete();
    Step(2);
    EXPECT_EQ(initialized, 1);
    // The extension that was given up still counts as a finished step, which gives 0.5. Its late
    // answer adds no further entry.
    EXPECT_THAT(progress, ElementsAre(FloatEq(0.5f), FloatEq(1.0f)));
}

TEST_F(AppStart, AnAnswerOnALaterFrameStartsTheNextStep) {
    auto* controller = Build(List(Make<ProbeC>("slow", Answer::LATER), Make<ProbeD>("after")));
    Step(5);
    // Five frames pass without the second extension being started: the sequence waits for the
    // answer, not for a number of frames.
    EXPECT_THAT(started, ElementsAre("slow"));
    static_cast<Probe*>(controller->GetExtension<ProbeC>())->pendingComplete();
    // The answer was given between two frames; the next extension is started by the stepping that
    // follows.
    Step(2);
    EXPECT_THAT(started, ElementsAre("slow", "after"));
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(log.Count(LogLevel::WARNING), 0u);
}

TEST_F(AppStart, ControllerAndExtensionsSurviveASceneLoad) {
    // The scene built here holds no objects, so whatever is found after the load was carried over
    // from before it.
    world.SetSceneBuilder(
        [](const std::string&) -> Result<std::vector<std::unique_ptr<GameObject>>> {
            return std::vector<std::unique_ptr<GameObject>>{};
        },
        {"Empty"});
    auto* controller = Build(List(Make<ProbeC>("C")));
    auto* other = GameObject::Create("SceneObject");
    // The tracked reference can be asked whether the object is gone; the raw pointer could not be
    // used for that after the load.
    Ref<GameObject> gone(other);
    Step(3);
    ASSERT_TRUE(world.LoadSceneNow("Empty").Ok());
    EXPECT_TRUE(gone.IsEmpty());
    // Must stop the test on failure, because the following lines use the controller pointer, which
    // would then no longer be known to be alive.
    ASSERT_EQ(AppController::instance(), controller);
    EXPECT_NE(controller->GetExtension<ProbeC>(), nullptr);
    EXPECT_EQ(controller->GetExtension<ProbeC>()->app(), controller);
}

// --- the runner on its own ---

class Runner : public test::TestWorld {};

// No frame is stepped here: Run alone has to take the sequence from the first step to the
// completion.
TEST_F(Runner, SynchronousRunnerThatContinuesAfterAFailureRunsEveryStepInOneCall) {
    std::vector<std::string> events;
    std::vector<common::SequenceRunner<AppController>::Step> steps;
    steps.push_back([](auto done, auto) { done(); });
    steps.push_back([](auto, auto failed) { failed("nope"); });
    steps.push_back([](auto done, auto) { done(); });
    // With these arguments the runner does not begin by itself, which leaves time to subscribe
    // before Run.
    auto runner = common::SequenceRunner<AppController>::LoadSequence(std::move(steps), false, true);
    // Two decimals turn the thirds into fixed text, so progress, failures and completion can share
    // one list that also shows their order.
    runner->OnProgress.Subscribe([&](float p) { events.push_back(fmt::format("{:.2f}", p)); });
    runner->OnFailed.Subscribe([&](const std::string& e) { events.push_back("failed " + e); });
    runner->OnComplete.Subscribe([&] { events.push_back("complete"); });
    runner->Run();
    // The failed step still counts as done: its failure is reported first, and the progress then
    // moves from 0.33 to 0.67.
    EXPECT_THAT(events, ElementsAre("0.33", "failed nope", "0.67", "1.00", "complete"));
}

TEST_F(Runner, RunWhileRunningIsRefusedAndALateCallbackOfAFinishedStepIsIgnored) {
    common::CompleteCallback first;
    int secondRuns = 0;
    int completions = 0;
    std::vector<common::SequenceRunner<AppController>::Step> steps;
    // Keeps the callback of the first step without answering, which holds the sequence at that
    // step until the test calls it.
    steps.push_back([&](auto done, auto) { first = done; });
    steps.push_back([&](auto, auto) { ++secondRuns; });
    steps.push_back([&](auto done, auto) { done(); });
    // With these arguments the runner begins in its constructor, so the first step has already
    // stored its callback and the Run below is the refused second one. The runner is declared
    // after the locals its steps refer to and is therefore destroyed before them.
    common::SequenceRunner<AppController> runner(std::move(steps), true, false, false);
    runner.OnComplete.Subscribe([&] { ++completions; });
    runner.Run();
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "Sequence already loading."));
    first();
    // The second step runs inside the call to first, without a frame in between, and then never
    // answers.
    EXPECT_EQ(secondRuns, 1);
    first(); // the first step's callback again: the second step is still the one running
    first();
    EXPECT_EQ(secondRuns, 1);
    // Had a repeated callback been taken as the answer of the second step, the third would have
    // run and completed the sequence.
    EXPECT_EQ(completions, 0);
    // Of three steps one is finished and removed. The running step stays in the queue until it is
    // answered, so two remain.
    EXPECT_EQ(runner._sequence.size(), 2u);
}

// --- singleton base ---

class SingletonBase : public test::TestWorld {};

// The newest instance wins: a second one is reported as an error but still takes over. The
// instance is set as soon as the component is added, since no frame is stepped here.
TEST_F(SingletonBase, SecondInstanceReplacesTheFirstAndOnlyTheInstanceClearsIt) {
    auto* first = GameObject::Create("First")->AddComponent<AppController>();
    EXPECT_EQ(AppController::instance(), first);
    auto* secondObject = GameObject::Create("Second");
    auto* second = secondObject->AddComponent<AppController>();
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "Second: singleton double initialized."));
    EXPECT_EQ(AppController::instance(), second);
    DestroyImmediate(first->GetGameObject()); // the replaced one goes: the instance stays
    EXPECT_EQ(AppController::instance(), second);
    DestroyImmediate(secondObject);
    // The object destroyed last held the current instance, so its going clears the pointer instead
    // of leaving it to a dead component.
    EXPECT_EQ(AppController::instance(), nullptr);
}

} // namespace

#include "common/app/ReflectionUtils.h"

namespace {

// Needs no world, because it asks only about registered types, among them the probes registered
// above.
TEST(ReflectionUtils, FindsClassesByNameAndTheMakeableDescendantsOfAType) {
    using common::ReflectionUtils;
    EXPECT_EQ(ReflectionUtils::GetTypeByName("ProbeA"), rttr::type::get<ProbeA>());
    // A dotted prefix is dropped before the lookup, so a fully qualified name finds the same type
    // as the bare one.
    EXPECT_EQ(ReflectionUtils::GetTypeByName("Quay.Prototype.ProbeA"), rttr::type::get<ProbeA>());
    EXPECT_FALSE(ReflectionUtils::GetTypeByName("Nothing.Here").is_valid());
    // The qualifier may also be written with colons; a name without one comes back unchanged.
    EXPECT_EQ(ReflectionUtils::GetTypeNameWithoutAssembly("game::Spawner"), "Spawner");
    EXPECT_EQ(ReflectionUtils::GetTypeNameWithoutAssembly("Spawner"), "Spawner");
    // The controller can be made; the extension base cannot (no constructor is registered).
    const auto extensions = ReflectionUtils::GetAllTypes(rttr::type::get<platform::Component>());
    EXPECT_NE(std::find(extensions.begin(), extensions.end(), rttr::type::get<AppController>()),
              extensions.end());
    EXPECT_EQ(std::find(extensions.begin(), extensions.end(), rttr::type::get<AppExtension>()),
              extensions.end());
    const rttr::property limit = rttr::type::get<AppController>().get_property("extensionTimeLimit");
    const rttr::property instance = rttr::type::get<AppController>().get_property("instance");
    // The two properties show both outcomes: the time limit can be written, while the instance
    // counts as constant.
    EXPECT_FALSE(ReflectionUtils::IsReadOnly(limit));
    EXPECT_TRUE(ReflectionUtils::IsConstant(instance));
}

} // namespace
