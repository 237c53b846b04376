/*
 * Pins down which lifecycle calls a component gets, in what order and in which frame. Recorder
 * components append "id.Phase" to one shared log, and the tests create, toggle or destroy objects,
 * step the world and compare the log with an exact sequence. Many tests clear the log after setup
 * so that only the calls of interest remain. The later tests also cover handles to destroyed
 * objects, which phases a class is dispatched for, and how many frames a span of seconds takes.
 */
#include "support/TestWorld.h"

#include "platform/core/Transform.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

using namespace platform;
using ::testing::ElementsAre;

namespace {

// File-wide, so components of different classes write into one sequence and their relative order
// can be compared.
std::vector<std::string> calls;

class Recorder : public Component {
public:
    explicit Recorder(std::string id_ = "R") : id(std::move(id_)) {}
    std::string id;
    // Runs after the Update entry is logged, so whatever it triggers shows up behind "id.Update"
    // in the log.
    std::function<void(Recorder&)> onUpdate;

protected:
    void Awake() override { calls.push_back(id + ".Awake"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void Update() override {
        calls.push_back(id + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
    void OnApplicationPause(bool p) override { calls.push_back(id + (p ? ".Pause" : ".Resume")); }
    void OnApplicationFocus(bool f) override { calls.push_back(id + (f ? ".Focus" : ".Blur")); }
};

class Lifecycle : public test::TestWorld {
protected:
    // The log outlives each fixture, so entries from the previous test must go before the body
    // starts.
    Lifecycle() { calls.clear(); }
};

class OnlyLate : public Component {
protected:
    void LateUpdate() override { calls.push_back("late"); }
};
class Inert : public Component {};
// Overrides nothing itself and logs under the default id "R", which shows that overrides inherited
// from a base still count.
class InheritsRecorder : public Recorder {};
struct Mixin {
    virtual ~Mixin() = default;
    virtual void Other() {}
    int pad = 0;
};
// Component is not the primary base here, so its vtable is a secondary one.
class SecondBase : public Mixin, public Component {
protected:
    void Update() override { calls.push_back("second"); }
};

TEST_F(Lifecycle, FrameOrderFollowsCreationOrder) {
    auto* a = GameObject::Create("A");
    a->AddComponent<Recorder>("a1");
    a->AddComponent<Recorder>("a2");
    GameObject::Create("B")->AddComponent<Recorder>("b");
    // Awake and OnEnable run inside AddComponent, component by component, before a frame has been
    // stepped.
    EXPECT_THAT(calls,
                ElementsAre("a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "b.Awake", "b.OnEnable"));
    calls.clear();
    Step();
    // Within a frame each phase finishes for all components before the next begins: first the
    // Starts, then the Updates, then the LateUpdates.
    EXPECT_THAT(calls, ElementsAre("a1.Start", "a2.Start", "b.Start", "a1.Update", "a2.Update", "b.Update",
                                   "a1.LateUpdate", "a2.LateUpdate", "b.LateUpdate"));
}

TEST_F(Lifecycle, ComponentCreatedDuringUpdateStartsNextFrame) {
    auto* host = GameObject::Create("Host")->AddComponent<Recorder>("h");
    host->onUpdate = [](Recorder& r) {
        // The frame check limits this to one new component; without it the second Step would add
        // another and change the expected log.
        if (Time::FrameCount() == 1) r.GetGameObject()->AddComponent<Recorder>("late");
    };
    Step();
    // The newcomer awakens on the spot but gets no Start, Update or LateUpdate in the frame that
    // created it.
    EXPECT_THAT(calls, ElementsAre("h.Awake", "h.OnEnable", "h.Start", "h.Update", "late.Awake",
                                   "late.OnEnable", "h.LateUpdate"));
    calls.clear();
    Step();
    EXPECT_THAT(calls,
                ElementsAre("late.Start", "h.Update", "late.Update", "h.LateUpdate", "late.LateUpdate"));
}

TEST_F(Lifecycle, InactiveObjectAwakensOnFirstActivation) {
    auto detached = std::make_unique<GameObject>("Sleeper");
    // Switched off before the world adopts it, so the object enters inactive and its component has
    // had no call yet.
    detached->SetActive(false);
    detached->AddComponent<Recorder>("s");
    GameObject* o = world.Adopt(std::move(detached));
    Step();
    EXPECT_TRUE(calls.empty());
    o->SetActive(true);
    EXPECT_THAT(calls, ElementsAre("s.Awake", "s.OnEnable"));
    calls.clear();
    o->SetActive(false);
    o->SetActive(true);
    // Awake belongs to the first activation only; later toggles give just the OnDisable and
    // OnEnable pair.
    EXPECT_THAT(calls, ElementsAre("s.OnDisable", "s.OnEnable"));
}

TEST_F(Lifecycle, DisabledComponentGetsNoFrameCallsAndStartsWhenEnabled) {
    auto* r = GameObject::Create("O")->AddComponent<Recorder>("r");
    calls.clear();
    r->SetEnabled(false);
    // Two whole frames pass without Start. It stays owed and comes in the first frame after the
    // component is enabled again.
    Step(2);
    EXPECT_THAT(calls, ElementsAre("r.OnDisable"));
    calls.clear();
    r->SetEnabled(true);
    Step();
    EXPECT_THAT(calls, ElementsAre("r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"));
}

TEST_F(Lifecycle, DeactivatingParentDisablesChildren) {
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent);
    child->AddComponent<Recorder>("c");
    calls.clear();
    parent->SetActive(false);
    // The child's own flag stays true while its effective state follows the parent, so
    // reactivating the parent needs no record of what each child was.
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_THAT(calls, ElementsAre("c.OnDisable"));
}

TEST_F(Lifecycle, PauseAndFocusReachEveryAwakenedComponent) {
    GameObject::Create("A")->AddComponent<Recorder>("a");
    auto* b = GameObject::Create("B");
    b->AddComponent<Recorder>("b");
    b->SetActive(false); // awakened earlier, so it still hears
    calls.clear();
    world.SetApplicationPaused(true);
    world.SetApplicationFocus(false);
    EXPECT_THAT(calls, ElementsAre("a.Pause", "b.Pause", "a.Blur", "b.Blur"));
}

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrame) {
    auto* victim = GameObject::Create("Victim");
    auto* rec = victim->AddComponent<Recorder>("v");
    Ref<GameObject> handle(victim);
    Ref<Recorder> recHandle(rec);
    Step();
    calls.clear();
    // Destroy only queues the object here. It still gets LateUpdate in this frame, and OnDisable
    // and OnDestroy follow at the end.
    rec->onUpdate = [](Recorder& r) { Destroy(r.GetGameObject()); };
    Step();
    EXPECT_THAT(calls, ElementsAre("v.Update", "v.LateUpdate", "v.OnDisable", "v.OnDestroy"));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(recHandle);
    EXPECT_EQ(world.Roots().size(), 0u);
}

TEST_F(Lifecycle, DestroyImmediateAndChildHandles) {
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent);
    child->AddComponent<Recorder>("c");
    Ref<GameObject> childRef(child);
    // Copied out now because the child pointer dangles once its parent is destroyed.
    std::int64_t childId = child->GetInstanceId();
    DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(world.FindByInstanceId(childId), nullptr);
    // Destroying the parent tears the child down within the call, with no Step in between.
    EXPECT_THAT(calls, ElementsAre("c.Awake", "c.OnEnable", "c.OnDisable", "c.OnDestroy"));
    // The freed slot is reused; the old handle must not see the newcomer.
    auto* newcomer = GameObject::Create("New");
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(Ref<GameObject>(newcomer));
}

TEST_F(Lifecycle, DestroyingAComponentLeavesTheObject) {
    auto* o = GameObject::Create("O");
    auto* r = o->AddComponent<Recorder>("r");
    Destroy(r);
    Step();
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(o->GetTransform(), nullptr);
    // The queued destroy is carried out at the end of the Step above, so OnDestroy is the last
    // entry.
    EXPECT_EQ(calls.back(), "r.OnDestroy");
}

TEST_F(Lifecycle, DestroyQueuedTwiceAndParentFirstIsSafe) {
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent);
    Destroy(parent);
    Destroy(child);
    Destroy(parent);
    // Handling the parent takes the child with it, so the child's own entry and the parent's
    // duplicate must cope with a target that is already gone.
    Step();
    EXPECT_TRUE(world.Roots().empty());
}

// A component is called for the phases its class (or a base) overrides, and only those.
TEST_F(Lifecycle, PhasesFollowWhatTheClassOverrides) {
    auto* o = GameObject::Create("O");
    o->AddComponent<Inert>();
    o->AddComponent<OnlyLate>();
    o->AddComponent<SecondBase>();
    o->AddComponent<InheritsRecorder>();
    Step();
    // Drops the Start entries of the first frame, leaving one plain frame to compare.
    calls.clear();
    Step();
    EXPECT_THAT(calls, ElementsAre("second", "R.Update", "late", "R.LateUpdate"));
    // SecondBase and InheritsRecorder are counted for Update, OnlyLate and InheritsRecorder for
    // LateUpdate. Inert is in neither.
    EXPECT_EQ(world.Dispatcher().UpdateCount(), 2u);
    EXPECT_EQ(world.Dispatcher().LateUpdateCount(), 2u);
}

TEST_F(Lifecycle, StepSecondsStepsACountOfFrames) {
    struct Row {
        float seconds, dt;
        std::uint64_t frames;
    };
    // Part frames round up: 1 s at 0.3 is 3.33 frames, so 4. Zero seconds still steps one frame,
    // and a dt of 0 counts 60 frames a second, so 2 s gives 120.
    for (Row r : {Row{1, 1 / 60.0f, 60}, Row{0.5f, 1 / 60.0f, 30}, Row{0, 1 / 60.0f, 1}, Row{1, 0.3f, 4},
                  Row{2, 0, 120}}) {
        const std::uint64_t before = world.GetTime().frameCount;
        world.StepSeconds(r.seconds, r.dt);
        EXPECT_EQ(world.GetTime().frameCount - before, r.frames) << r.seconds << " s at " << r.dt;
    }
    // A clock so far along that adding dt no longer moves it: a loop on the clock never ends.
    world.GetTime().unscaledTime = 1e13;
    world.GetTime().time = 1e13;
    const std::uint64_t before = world.GetTime().frameCount;
    // Near 1e13 even doubles lie about 0.002 apart, so adding 1e-5 is lost. The count has to come
    // from 0.01 / 1e-5 = 1000.
    world.StepSeconds(0.01f, 1e-5f);
    EXPECT_EQ(world.GetTime().frameCount - before, 1000u);
}

} // namespace
