/*
 * Checks that a TemplatePool hands a finished object tree out again as if it had just been built
 * from its JSON template. The PoolProbe component journals its callbacks into a list shared by the
 * whole file, so a test can compare the exact sequence a use produced. The fixture writes small
 * templates to a temporary content root, and the tests then spawn, dirty, release and step.
 * Release takes effect at the end of a frame, so a Step has to come between a release and a look
 * at IdleCount. The last test stands apart and compares ObjectIdMap with a std::map.
 */
#include "support/TestWorld.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetReferences.h"
#include "platform/assets/TemplatePool.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectIdMap.h"
#include "platform/core/TimedDestroy.h"
#include "platform/core/Transform.h"
#include "platform/physics/SphereCollider.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <map>
#include <rttr/registration>

using namespace platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Shared by the probes of a test, in call order. The fixture empties it at the start, and tests
// clear it again to look at one use alone.
std::vector<std::string> calls;
// Outlives the objects of a test, so a listener that a released probe left behind would still
// answer here.
Event<> ping;

// Journals its lifecycle and keeps one of each thing a use can leave behind: a routine, a
// delayed call, an event listener and trigger contacts.
class PoolProbe : public Component {
public:
    // The defaults differ from the 40 and 2.5 in shot.json, so a tree reset to constructor values
    // would not pass for one reset to its template.
    int health = 1;
    float speed = 0;
    Ref<GameObject> part;
    int ticks = 0; // not reflected: Awake sets it, as a pooled class must

protected:
    void Awake() override {
        ticks = 0;
        calls.push_back("Awake");
        // Reads health when the event fires, so "ping 40" proves both that the listener is alive
        // and that the template value is in place.
        ping.Subscribe(this, [this] { calls.push_back("ping " + std::to_string(health)); });
    }
    void OnEnable() override { calls.push_back("OnEnable"); }
    void Start() override {
        calls.push_back("Start");
        // Nothing in this class stops the routine or the delayed call below; ending them is left
        // to the teardown of the use.
        StartRoutine(Tick());
        Invoke([this] { calls.push_back("late call " + std::to_string(health)); }, 0.5f);
    }
    void OnDisable() override { calls.push_back("OnDisable"); }
    void OnDestroy() override { calls.push_back("OnDestroy"); }
    void OnTriggerEnter(Collider& other) override { Contact("enter", other); }
    void OnTriggerExit(Collider& other) override { Contact("exit", other); }
    // The carrier of the probe comes first: "Wall exit Sensor" was reported by the wall's probe,
    // not by the sensor's.
    void Contact(const char* what, Collider& other) {
        calls.push_back(GetGameObject()->GetName() + " " + what + " " + other.GetGameObject()->GetName());
    }

private:
    // Endless on purpose. One routine adds 1 per frame, so a second one on the same probe would
    // show as 6 after three frames.
    Routine Tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
    RTTR_ENABLE(Component)
};

} // namespace

// The property names are the keys the templates use. The as_raw_ptr policy makes the constructor
// return a plain pointer instead of rttr's default shared_ptr.
RTTR_REGISTRATION {
    using namespace rttr;
    RegisterObjectReferences<PoolProbe>();
    registration::class_<PoolProbe>("PoolProbe")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("health", &PoolProbe::health)
        .property("speed", &PoolProbe::speed)
        .property("part", &PoolProbe::part);
}

namespace {

class Pool : public test::TestWorld {
protected:
    Pool() {
        calls.clear();
        // Process id and test name keep tests that run at the same time out of each other's
        // folders.
        root = std::filesystem::temp_directory_path() /
               ("lootguard-pool-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "templates");
        AssetDatabase::SetContentRoot(root);
        AssetDatabase::Clear();
        // Scale 2 on the root with the child at local y 1 puts the child 2 above the root in world
        // space, which the reuse test checks.
        Write("templates/shot.json", R"({"name": "Shot", "tag": "Shot",
            "transform": {"localScale": {"x": 2, "y": 2, "z": 2}},
            "components": [{"class": "PoolProbe", "health": 40, "speed": 2.5}],
            "children": [{"name": "Trail", "transform": {"localPosition": {"x": 0, "y": 1, "z": 0}}}]})");
        // The probe's part names the child, so this tree holds a reference between its own
        // objects.
        Write("templates/linked.json", R"({"name": "Linked",
            "components": [{"class": "PoolProbe", "part": "Trail"}], "children": [{"name": "Trail"}]})");
        Write("templates/sensor.json", R"({"name": "Sensor",
            "components": [{"class": "SphereCollider", "isTrigger": true}, {"class": "PoolProbe"}]})");
    }
    ~Pool() override {
        AssetDatabase::Clear();
        std::filesystem::remove_all(root);
    }
    // The temporary stream is flushed and closed at the end of the statement, so the file can be
    // loaded right away.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
    TemplatePool& PoolOf(const std::string& path) {
        auto tmpl = AssetDatabase::LoadTemplate(path);
        EXPECT_TRUE(tmpl.Ok()) << tmpl.ErrorText();
        return TemplatePool::For(tmpl.Value());
    }
    GameObject* SpawnAt(TemplatePool& pool, glm::vec3 at = {}) {
        return pool.Spawn(at, glm::quat(1, 0, 0, 0));
    }
    std::filesystem::path root;
};

TEST_F(Pool, AReusedTreeIsANewObjectWithTheTemplatesValues) {
    TemplatePool& pool = PoolOf("templates/shot.json");
    GameObject* first = SpawnAt(pool, {1, 0, 0});
    Step();
    auto* probe = first->GetComponent<PoolProbe>();
    // What a use leaves behind.
    probe->health = 3;
    probe->speed = 9;
    probe->SetEnabled(false);
    first->SetName("Spent");
    first->SetTag("Untagged");
    first->GetTransform()->SetLocalScale({5, 5, 5});
    first->GetChild(0)->SetActive(false);
    first->GetChild(0)->GetTransform()->SetLocalPosition({7, 7, 7});
    // With 100 seconds to go it cannot fire during the test; it stands for a component added
    // during use.
    first->AddComponent<TimedDestroy>()->seconds = 100;
    // Id and handles are taken before the release, to show afterwards that they stay dead even
    // when the same memory is in use again.
    const std::int64_t oldId = first->GetInstanceId();
    const Ref<GameObject> oldObject = first;
    const Ref<PoolProbe> oldProbe = probe;
    const Ref<GameObject> oldChild = first->GetChild(0);

    pool.Release(first);
    EXPECT_TRUE(oldObject) << "recycling waits for the end of the frame, like Destroy";
    Step();
    EXPECT_FALSE(oldObject);
    EXPECT_FALSE(oldProbe);
    EXPECT_FALSE(oldChild);
    EXPECT_EQ(world.FindByInstanceId(oldId), nullptr);
    // The tag was "Untagged" at release, so this also catches an idle tree that has its template
    // tag back and can be found by it.
    EXPECT_EQ(GameObject::FindWithTag("Shot"), nullptr);
    ASSERT_EQ(pool.IdleCount(), 1u);

    calls.clear();
    GameObject* again = SpawnAt(pool, {4, 0, 0});
    EXPECT_EQ(again, first) << "the pooled tree is the one reused";
    EXPECT_EQ(pool.IdleCount(), 0u);
    EXPECT_FALSE(oldObject) << "an old handle must not alias the new use";
    EXPECT_EQ(world.FindByInstanceId(again->GetInstanceId()), again);
    EXPECT_EQ(again->GetName(), "Shot");
    EXPECT_EQ(GameObject::FindWithTag("Shot"), again);
    EXPECT_EQ(again->Components().size(), 2u) << "what the use added is gone";
    auto* fresh = again->GetComponent<PoolProbe>();
    EXPECT_EQ(fresh->health, 40);
    EXPECT_FLOAT_EQ(fresh->speed, 2.5f);
    EXPECT_TRUE(fresh->IsEnabled());
    EXPECT_EQ(again->GetTransform()->GetLocalScale(), glm::vec3(2));
    EXPECT_EQ(again->GetTransform()->GetPosition(), glm::vec3(4, 0, 0));
    EXPECT_TRUE(again->GetChild(0)->ActiveSelf());
    // Root at (4, 0, 0) plus the child's local (0, 1, 0) times scale 2 gives (4, 2, 0).
    EXPECT_EQ(again->GetChild(0)->GetTransform()->GetPosition(), glm::vec3(4, 2, 0));
    Step();
    EXPECT_THAT(calls, ElementsAre("Awake", "OnEnable", "Start"));
}

TEST_F(Pool, AReusedTreeTakesTheIdsAFreshBuildWould) {
    TemplatePool& pool = PoolOf("templates/shot.json");
    // Brackets a spawn between two fresh objects and returns the root's id offset and the total id
    // span. Differences are compared because the absolute ids move on with every object made.
    auto idsAround = [&](GameObject*& made) {
        const std::int64_t before = GameObject::Create("Before")->GetInstanceId();
        made = SpawnAt(pool);
        const std::int64_t after = GameObject::Create("After")->GetInstanceId();
        return std::pair(made->GetInstanceId() - before, after - before);
    };
    GameObject* built = nullptr;
    const auto fresh = idsAround(built);
    pool.Release(built);
    Step();
    ASSERT_EQ(pool.IdleCount(), 1u);
    GameObject* reused = nullptr;
    EXPECT_EQ(idsAround(reused), fresh);
    // Without this the equal ids could come from a second build.
    EXPECT_EQ(reused, built);
}

TEST_F(Pool, NothingOfAnEarlierUseRunsOn) {
    TemplatePool& pool = PoolOf("templates/shot.json");
    GameObject* shot = SpawnAt(pool);
    Step(3);
    ASSERT_EQ(shot->GetComponent<PoolProbe>()->ticks, 3);
    ping();
    pool.Release(shot);
    Step();
    // No "late call" yet: the use ended before its 0.5 seconds were over.
    EXPECT_THAT(calls, ElementsAre("Awake", "OnEnable", "Start", "ping 40", "OnDisable", "OnDestroy"));

    calls.clear();
    Step(60); // the earlier use's routine and delayed call would have run by now
    ping();
    EXPECT_THAT(calls, IsEmpty());

    GameObject* again = SpawnAt(pool);
    Step(3);
    EXPECT_EQ(again->GetComponent<PoolProbe>()->ticks, 3) << "one routine, the new use's";
    ping();
    // With the three frames before, this carries the new use past its 0.5 second delay, so exactly
    // one late call is due.
    Step(30);
    EXPECT_THAT(calls, ElementsAre("Awake", "OnEnable", "Start", "ping 40", "late call 40"));
}

TEST_F(Pool, ARecycledColliderEndsItsContactsAndMakesNewOnes) {
    GameObject* wall = GameObject::Create("Wall");
    wall->AddComponent<SphereCollider>();
    wall->AddComponent<PoolProbe>();
    Step();
    TemplatePool& pool = PoolOf("templates/sensor.json");
    GameObject* sensor = SpawnAt(pool);
    Step(2);
    // Drops the enter events of the first overlap, leaving the release to be seen alone.
    calls.clear();
    pool.Release(sensor);
    Step(2);
    // The wall hears of the exit before the sensor is disabled and destroyed.
    EXPECT_THAT(calls, ElementsAre("Wall exit Sensor", "OnDisable", "OnDestroy"));

    calls.clear();
    ASSERT_EQ(SpawnAt(pool), sensor);
    Step(2);
    EXPECT_THAT(calls, ElementsAre("Awake", "OnEnable", "Start", "Wall enter Sensor", "Sensor enter Wall"));
}

TEST_F(Pool, ATemplateWhoseObjectsReferToEachOtherIsNeverReused) {
    TemplatePool& pool = PoolOf("templates/linked.json");
    GameObject* made = SpawnAt(pool);
    EXPECT_FALSE(pool.Reuses());
    const Ref<GameObject> handle = made;
    pool.Release(made);
    Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(pool.IdleCount(), 0u);
    GameObject* next = SpawnAt(pool);
    // A second build has its reference bound to its own child, not to the first tree's.
    EXPECT_EQ(next->GetComponent<PoolProbe>()->part.Get(), next->GetChild(0));
}

TEST_F(Pool, ATreeIsHandedOverOnceAndNotAtAllWhenItsShapeChangedOrItDiedFirst) {
    TemplatePool& pool = PoolOf("templates/shot.json");
    GameObject* a = SpawnAt(pool);
    pool.Release(a);
    pool.Release(a);
    Destroy(a); // already going away: no second teardown
    Step();
    // Two releases and a Destroy in one frame still park the tree once.
    EXPECT_EQ(pool.IdleCount(), 1u);

    GameObject* holder = GameObject::Create("Holder");
    GameObject* b = SpawnAt(pool);
    b->SetParent(holder);
    Destroy(holder); // queued first: b goes with its parent
    pool.Release(b);
    Step();
    // Spawning b took the idle tree left by a, so zero means b was not parked.
    EXPECT_EQ(pool.IdleCount(), 0u);

    GameObject* c = SpawnAt(pool);
    Destroy(c->GetChild(0)); // queued first: c comes back without its child
    pool.Release(c);
    Step();
    EXPECT_EQ(pool.IdleCount(), 0u) << "a tree missing an object is not the template's any more";
    GameObject* d = SpawnAt(pool);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ChildCount(), 1u);
}

TEST_F(Pool, AnEffectGetsATimerOfItsOwnEachUse) {
    TemplatePool& pool = PoolOf("templates/shot.json");
    RecycleAfter(SpawnAt(pool), 0.1f, &pool);
    Step(10);
    ASSERT_EQ(pool.IdleCount(), 1u);
    GameObject* again = SpawnAt(pool);
    RecycleAfter(again, 0.5f, &pool);
    EXPECT_EQ(again->GetComponents<TimedDestroy>().size(), 1u);
    // A timer still set to 0.1 would have returned the tree within these ten frames, as it did in
    // the first use.
    Step(10);
    EXPECT_EQ(pool.IdleCount(), 0u) << "the timer must take its new time, not the old one";
    Step(30);
    EXPECT_EQ(pool.IdleCount(), 1u);
}

TEST_F(Pool, ClearingTheContentRetiresThePoolsItsShotsStillHold) {
    TemplatePool& pool = PoolOf("templates/shot.json");
    GameObject* idle = SpawnAt(pool);
    GameObject* flying = SpawnAt(pool);
    pool.Release(idle);
    Step();
    ASSERT_EQ(pool.IdleCount(), 1u);
    // The pool reference is used to the end of the test, so clearing has to empty the pool and
    // leave the pool itself usable.
    AssetDatabase::Clear();
    EXPECT_EQ(pool.IdleCount(), 0u);
    const Ref<GameObject> handle = flying;
    pool.Release(flying); // a shot landing after the content went: destroyed, not kept
    Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(pool.IdleCount(), 0u);
    EXPECT_EQ(SpawnAt(pool), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "Instantiate: the template is missing"));
}

TEST(ObjectIdMap, AgreesWithAnOrderedMapThroughGrowthAndRemovals) {
    ObjectIdMap map;
    std::map<std::int64_t, GameObject*> expected;
    // The fixed seed makes a failure repeatable. The unsigned product wraps, and the shift keeps
    // the upper 31 bits because the low bits of such a generator repeat quickly.
    std::uint64_t state = 12345;
    auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return state >> 33;
    };
    for (int step = 0; step < 20000; ++step) {
        // 20000 steps over ids 1 to 3000 bring repeated inserts of a present id and erases of an
        // absent one.
        const auto id = static_cast<std::int64_t>(next() % 3000 + 1);
        // A distinct non-null value for each id, such as 16 for id 1; it is compared and never
        // dereferenced.
        auto* fake = reinterpret_cast<GameObject*>(static_cast<std::uintptr_t>(id) * 16);
        if (next() % 3 == 0) {
            map.Erase(id);
            expected.erase(id);
        } else {
            map.Insert(id, fake);
            expected[id] = fake;
        }
    }
    ASSERT_EQ(map.Size(), expected.size());
    for (std::int64_t id = 1; id <= 3000; ++id) {
        auto it = expected.find(id);
        ASSERT_EQ(map.Find(id), it == expected.end() ? nullptr : it->second) << "id " << id;
    }
    std::size_t visited = 0;
    map.ForEach([&visited](GameObject*) { ++visited; });
    EXPECT_EQ(visited, expected.size());
}

} // namespace
