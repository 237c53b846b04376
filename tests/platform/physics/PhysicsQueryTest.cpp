/*
 * Checks ray and sphere queries against colliders placed through their transforms. Expected
 * results come from hand-worked distances for rays and from a brute-force scan for sphere
 * overlaps. The tests also pin down the order of results, the filters by layer, trigger flag and
 * active state, and when a moved collider becomes visible to queries. The fixture's helpers create
 * one object per collider in the world that the static Physics calls search. The last test fills
 * collider fields from JSON.
 */
#include "support/TestWorld.h"

#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflect/JsonValue.h"

#include <gmock/gmock.h>
#include <random>

using namespace platform;
using ::testing::ElementsAre;

namespace {

class PhysicsQueryTest : public test::TestWorld {
protected:
    SphereCollider* Sphere(const std::string& name, glm::vec3 at, float radius, int layer = 0) {
        GameObject* o = GameObject::Create(name);
        o->SetLayer(layer);
        o->GetTransform()->SetLocalPosition(at);
        auto* c = o->AddComponent<SphereCollider>();
        c->SetRadius(radius);
        return c;
    }
    BoxCollider* Box(const std::string& name, glm::vec3 at, glm::vec3 size, int layer = 0) {
        GameObject* o = GameObject::Create(name);
        o->SetLayer(layer);
        o->GetTransform()->SetLocalPosition(at);
        auto* c = o->AddComponent<BoxCollider>();
        c->SetSize(size);
        return c;
    }
    // The hit is read only when Raycast returned true; otherwise the result is the text "none".
    static std::string HitName(const Ray& ray, float maxDistance = 100.0f,
                               unsigned mask = Physics::ALL_LAYERS, bool triggers = true) {
        RaycastHit hit;
        return Physics::Raycast(ray, hit, maxDistance, mask, triggers) ? hit.GameObjectHit()->GetName()
                                                                       : "none";
    }
};

const Ray ALONG_Z{{0, 0, 0}, {0, 0, 1}};

// One object at (0, 0, 10) and one ray. The distance and normal are compared only when hits is
// true, so missing rows leave them at zero.
struct RayCase {
    const char* what;
    bool box;
    glm::vec3 scale;
    glm::vec3 euler;  // degrees
    glm::vec3 center; // local offset
    glm::vec3 size;   // box size, or x = sphere radius
    Ray ray;
    float maxDistance;
    bool hits;
    float distance;
    glm::vec3 normal;
};

TEST_F(PhysicsQueryTest, RaysMeetSpheresAndBoxesWhereTheirTransformsPutThem) {
    // Worked rows: a sphere of radius 0.5 is entered at 10 - 0.5 = 9.5. Scale (2, 1, 1) makes its
    // radius 1, so 9. Centre -2 under scale 2 lands at z = 6, less radius 1 gives 5. The box
    // turned 45 degrees has its near edge at 10 - sqrt(2), and the face recedes by 0.1 at x = 0.1,
    // giving 10.1 - sqrt(2). A tangent ray counts as a hit, while a ray that starts inside a shape
    // does not.
    const std::vector<RayCase> cases = {
        {"sphere", false, {1, 1, 1}, {}, {}, {0.5f, 0, 0}, ALONG_Z, 100, true, 9.5f, {0, 0, -1}},
        {"sphere takes the largest scale axis",
         false,
         {2, 1, 1},
         {},
         {},
         {0.5f, 0, 0},
         ALONG_Z,
         100,
         true,
         9,
         {0, 0, -1}},
        {"sphere centre is scaled with the object",
         false,
         {2, 2, 2},
         {},
         {0, 0, -2},
         {0.5f, 0, 0},
         ALONG_Z,
         100,
         true,
         5,
         {0, 0, -1}},
        {"sphere grazed off axis",
         false,
         {1, 1, 1},
         {},
         {},
         {0.5f, 0, 0},
         {{0.5f, 0, 0}, {0, 0, 1}},
         100,
         true,
         10,
         {1, 0, 0}},
        {"sphere missed",
         false,
         {1, 1, 1},
         {},
         {},
         {0.5f, 0, 0},
         {{0.6f, 0, 0}, {0, 0, 1}},
         100,
         false,
         0,
         {}},
        {"ray starting inside a sphere", false, {1, 1, 1}, {}, {}, {20, 0, 0}, ALONG_Z, 100, false, 0, {}},
        {"box face", true, {1, 1, 1}, {}, {}, {2, 2, 2}, ALONG_Z, 100, true, 9, {0, 0, -1}},
        {"box scaled along z", true, {1, 1, 3}, {}, {}, {1, 1, 1}, ALONG_Z, 100, true, 8.5f, {0, 0, -1}},
        {"box centre offset", true, {1, 1, 1}, {}, {0, 0, 3}, {2, 2, 2}, ALONG_Z, 100, true, 12, {0, 0, -1}},
        {"box turned 45 degrees shows a slanted face",
         true,
         {1, 1, 1},
         {0, 45, 0},
         {},
         {2, 2, 2},
         {{0.1f, 0, 0}, {0, 0, 1}},
         100,
         true,
         10.1f - std::sqrt(2.0f),
         {0.70710678f, 0, -0.70710678f}},
        {"long box turned 90 degrees lies along the ray",
         true,
         {1, 1, 1},
         {0, 90, 0},
         {},
         {4, 1, 1},
         ALONG_Z,
         100,
         true,
         8,
         {0, 0, -1}},
        {"box hit from the side",
         true,
         {1, 1, 1},
         {},
         {},
         {2, 2, 2},
         {{-5, 0, 10}, {2, 0, 0}},
         100,
         true,
         4,
         {-1, 0, 0}},
        {"box missed beside it",
         true,
         {1, 1, 1},
         {},
         {},
         {2, 2, 2},
         {{1.5f, 0, 0}, {0, 0, 1}},
         100,
         false,
         0,
         {}},
        {"box beyond the max distance", true, {1, 1, 1}, {}, {}, {2, 2, 2}, ALONG_Z, 8.9f, false, 0, {}},
        {"ray starting inside a box", true, {1, 1, 1}, {}, {}, {30, 30, 30}, ALONG_Z, 100, false, 0, {}},
        {"ray pointing away", true, {1, 1, 1}, {}, {}, {2, 2, 2}, {{0, 0, 0}, {0, 0, -1}}, 100, false, 0, {}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* o = GameObject::Create(c.what);
        o->GetTransform()->SetLocalPosition({0, 0, 10});
        o->GetTransform()->SetLocalScale(c.scale);
        o->GetTransform()->SetLocalEulerAngles(c.euler);
        Collider* collider = nullptr;
        // In both branches the comma operator assigns the base pointer first, and only then is it
        // cast back to reach the setter of the concrete type.
        if (c.box)
            collider = o->AddComponent<BoxCollider>(), static_cast<BoxCollider*>(collider)->SetSize(c.size);
        else
            collider = o->AddComponent<SphereCollider>(),
            static_cast<SphereCollider*>(collider)->SetRadius(c.size.x);
        // The centre is set in local space, so the object's scale and turn apply to it as well.
        collider->SetCenter(c.center);

        RaycastHit hit;
        // A wrong answer ends the whole test here, because the fields of the hit would mean
        // nothing below.
        ASSERT_EQ(Physics::Raycast(c.ray, hit, c.maxDistance), c.hits);
        RaycastHit direct;
        // The collider's own test must agree with the search through the world.
        EXPECT_EQ(collider->Raycast(c.ray, c.maxDistance, direct), c.hits);
        if (c.hits) {
            EXPECT_EQ(hit.collider, collider);
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
            EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0.0f, 1e-4f);
            // Distances are in world units whatever the length of the direction. From (-5, 0, 10)
            // along (2, 0, 0), distance 4 is the point (-1, 0, 10); without normalizing it would
            // come out at x = 3.
            const glm::vec3 expectedPoint = c.ray.origin + glm::normalize(c.ray.direction) * c.distance;
            EXPECT_NEAR(glm::distance(hit.point, expectedPoint), 0.0f, 1e-4f);
            EXPECT_NEAR(direct.distance, c.distance, 1e-4f);
        }
        // Removed at once, since the next row puts its object in the same place.
        DestroyImmediate(o);
    }
}

TEST_F(PhysicsQueryTest, RaycastTakesTheNearestColliderInTheMask) {
    // Along the ray the enemy is entered at 4.5, the trigger at 6.5, and the slot and twin both at
    // 9.5.
    const int node = 8, enemy = 9;
    Sphere("enemy", {0, 0, 5}, 0.5f, enemy);
    BoxCollider* trigger = Box("trigger", {0, 0, 7}, {1, 1, 1}, node);
    trigger->isTrigger = true;
    Box("slot", {0, 0, 10}, {1, 1, 1}, node);
    Sphere("twin", {0, 0, 10}, 0.5f, node); // same entry distance as the slot, made later

    EXPECT_EQ(HitName(ALONG_Z), "enemy");
    EXPECT_EQ(HitName(ALONG_Z, 100, 1u << node), "trigger");
    // With triggers excluded the ray passes through the trigger and reaches the slot, which wins
    // the tie with the twin because it was made first.
    EXPECT_EQ(HitName(ALONG_Z, 100, 1u << node, false), "slot");
    EXPECT_EQ(HitName(ALONG_Z, 100, 1u << 3), "none");
    // The limit of 4 ends before the nearest entry at 4.5.
    EXPECT_EQ(HitName(ALONG_Z, 4.0f), "none");

    std::vector<RaycastHit> all;
    // Hits come back nearest first, and the tie at 9.5 keeps creation order, which puts the twin
    // last.
    ASSERT_EQ(Physics::RaycastAll(ALONG_Z, all, 100), 4);
    EXPECT_EQ(all[0].GameObjectHit()->GetName(), "enemy");
    EXPECT_EQ(all[3].GameObjectHit()->GetName(), "twin");

    // Disabled colliders and inactive objects are not there; direction length does not matter.
    GameObject::Find("enemy")->SetActive(false);
    trigger->SetEnabled(false);
    EXPECT_EQ(HitName({{0, 0, 0}, {0, 0, 7}}), "slot");
    // A direction of zero length hits nothing.
    EXPECT_EQ(HitName({{0, 0, 0}, {0, 0, 0}}), "none");
}

// Brute force over every collider, in creation order: what OverlapSphere must match exactly.
std::vector<Collider*> BruteForce(const std::vector<Collider*>& all, glm::vec3 c, float r, unsigned mask) {
    // Triggers are not filtered out, so OverlapSphere has to return them too.
    std::vector<Collider*> out;
    for (Collider* col : all)
        if (col->IsActiveAndEnabled() && (mask & (1u << col->GetGameObject()->GetLayer())) != 0 &&
            col->OverlapsSphere(c, r))
            out.push_back(col);
    return out;
}

TEST_F(PhysicsQueryTest, OverlapSphereMatchesBruteForceOnARandomField) {
    // A fixed seed repeats the same field on each run. Adding, removing or moving a draw shifts
    // all the values drawn after it.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> pos(-60, 60), unit(0, 1);
    std::vector<Collider*> all;
    GameObject* parent = GameObject::Create("Field");
    parent->GetTransform()->SetLocalPosition({3, 0, -2});
    for (int i = 0; i < 3000; ++i) {
        // Every third object hangs under the offset parent, so moving the parent later moves its
        // collider without touching its own transform.
        GameObject* o = GameObject::Create("c" + std::to_string(i), i % 3 == 0 ? parent : nullptr);
        o->SetLayer(static_cast<int>(rng() % 4));
        o->GetTransform()->SetLocalPosition({pos(rng), unit(rng) * 4 - 2, pos(rng)});
        o->GetTransform()->SetLocalEulerAngles({unit(rng) * 360, unit(rng) * 360, unit(rng) * 360});
        o->GetTransform()->SetLocalScale(glm::vec3(0.3f + unit(rng) * 2));
        if (i % 2 == 0) {
            auto* s = o->AddComponent<SphereCollider>();
            s->SetRadius(0.2f + unit(rng));
            s->SetCenter({unit(rng) - 0.5f, 0, 0});
            all.push_back(s);
        } else {
            auto* b = o->AddComponent<BoxCollider>();
            b->SetSize({0.2f + unit(rng) * 2, 0.2f + unit(rng), 0.2f + unit(rng) * 3});
            // Only odd indices get here, so the triggers are 5, 15, 25 and so on.
            b->isTrigger = i % 5 == 0;
            all.push_back(b);
        }
    }
    // Added last so that the list stays in creation order, which the comparison relies on.
    all.push_back(Box("ground", {0, -3, 0}, {500, 0.5f, 500}, 1)); // spans far more cells than the rest

    std::vector<Collider*> results;
    // A failing ASSERT in here leaves only the lambda; the test itself goes on to its next step.
    auto checkQueries = [&](int queries) {
        for (int q = 0; q < queries; ++q) {
            const glm::vec3 c{pos(rng), unit(rng) * 6 - 3, pos(rng)};
            // Every tenth query may reach a radius of 40, the others at most 4, so both wide and
            // narrow searches are covered.
            const float r = q % 10 == 0 ? unit(rng) * 40 : unit(rng) * 4;
            // The field uses layers 0 to 3, so a value from 0 to 15 picks any subset of them. The
            // value 0 picks none and must give an empty result.
            const unsigned mask = q % 3 == 0 ? Physics::ALL_LAYERS : static_cast<unsigned>(rng() % 16);
            const int n = Physics::OverlapSphere(c, r, results, mask);
            // Comparing the vectors checks the order as well as the members.
            ASSERT_EQ(results, BruteForce(all, c, r, mask)) << "query " << q;
            ASSERT_EQ(n, static_cast<int>(results.size()));
        }
    };
    checkQueries(300);

    // Between frames the query sees every change at once.
    for (std::size_t i = 0; i < all.size(); i += 7)
        all[i]->GetTransform()->SetLocalPosition(all[i]->GetTransform()->GetLocalPosition() +
                                                 glm::vec3(5, 0, -5));
    for (std::size_t i = 3; i < all.size(); i += 11)
        all[i]->SetEnabled(false);
    // Changes the world position of all the children while their local positions stay as they
    // were.
    parent->GetTransform()->SetLocalPosition({-4, 0, 6});
    Step();
    checkQueries(100);
    // No step follows, so these colliders must be missing from the very next query.
    for (std::size_t i = 5; i < all.size(); i += 13)
        all[i]->GetGameObject()->SetActive(false);
    checkQueries(100);

    // A negative or NaN radius finds nothing, even though the ground and many others lie near.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, -1, results), 0);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, std::nanf(""), results), 0);
}

TEST_F(PhysicsQueryTest, OverlapSphereCountsTouchingAndFollowsTheBoxTurn) {
    // The box spans x from -2 to 2 and the sphere below starts at x = 2, so the two share just the
    // point (2, 0, 0).
    BoxCollider* box = Box("box", {0, 0, 0}, {4, 1, 1});
    Sphere("touching", {3, 0, 0}, 1);
    std::vector<Collider*> results;
    // Past the end of the box, so only the sphere is found.
    EXPECT_EQ(Physics::OverlapSphere({2.5f, 0, 0}, 0.01f, results), 1);
    // A radius of 0 at the shared point still finds both, which shows that touching counts as
    // overlapping here.
    Physics::OverlapSphere({2, 0, 0}, 0.0f, results);
    EXPECT_THAT(results, ElementsAre(box, GameObject::Find("touching")->GetComponent<Collider>()));
    box->GetTransform()->SetLocalEulerAngles({0, 90, 0}); // now long along z
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 1.9f}, 0.05f, results), 1);
    // After the turn the box reaches only 0.5 along x, and the query ends at 1.95, just short of
    // the sphere.
    EXPECT_EQ(Physics::OverlapSphere({1.9f, 0, 0}, 0.05f, results), 0);
}

// Queries inside a frame read positions as of the frame's first query; a collider that leaves
// mid-frame is gone at once.
class FrameProbe : public Component {
public:
    Collider* moved = nullptr;
    Collider* killed = nullptr;
    std::vector<int> counts;

protected:
    void Update() override {
        std::vector<Collider*> r;
        // The first query of the frame fixes the positions; all three spheres are in reach, so it
        // counts 3.
        counts.push_back(Physics::OverlapSphere({0, 0, 0}, 1, r));
        moved->GetTransform()->SetLocalPosition({50, 0, 0});
        // Still 3, as the move above is not in the snapshot yet.
        counts.push_back(Physics::OverlapSphere({0, 0, 0}, 1, r));
        // Takes in the move, so the next count drops to 2.
        Physics::SyncTransforms();
        counts.push_back(Physics::OverlapSphere({0, 0, 0}, 1, r));
        // Needs no sync: the destroyed collider is left out of the next query, which counts 1. A
        // stale pointer in the result would be read by the loop below.
        DestroyImmediate(killed->GetGameObject());
        counts.push_back(Physics::OverlapSphere({0, 0, 0}, 1, r));
        for (Collider* c : r)
            counts.push_back(c->GetGameObject()->GetLayer()); // reads a live collider
        // One pass only. A second Update would go through the killed pointer after its object is
        // gone.
        SetEnabled(false);
    }
};

TEST_F(PhysicsQueryTest, QueriesWithinAFrameSeeTheFrameSnapshotUntilSynced) {
    auto* probe = GameObject::Create("Probe")->AddComponent<FrameProbe>();
    // Both pointers must be set before the step, since the probe's Update follows them without a
    // check.
    probe->moved = Sphere("moved", {0, 0, 0}, 0.5f);
    probe->killed = Sphere("killed", {0.5f, 0, 0}, 0.5f);
    // Layer 7 marks the survivor: it is the fifth value in the expected list.
    Sphere("stays", {-0.5f, 0, 0}, 0.5f, 7);
    Step();
    EXPECT_THAT(probe->counts, ElementsAre(3, 3, 2, 1, 7));
}

TEST_F(PhysicsQueryTest, CollidersTakeTheirFieldsFromContent) {
    GameObject* o = GameObject::Create("Slot");
    auto* box = o->AddComponent<BoxCollider>();
    // Vectors are accepted both as an array and as an object with x, y and z. The "type" key
    // appears in the last argument and does not make the call fail.
    ASSERT_TRUE(JsonValue::SetFields(*box, nlohmann::json::parse(R"({"type": "BoxCollider", "size": [1, 2, 3],
        "isTrigger": true, "center": {"x": 0, "y": 1, "z": 0}})"),
                                     nullptr, {"type"})
                    .Ok());
    EXPECT_EQ(box->GetSize(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(box->GetCenter(), glm::vec3(0, 1, 0));
    auto* sphere = o->AddComponent<SphereCollider>();
    ASSERT_TRUE(JsonValue::SetFields(*sphere, nlohmann::json::parse(R"({"radius": 0.4})"), nullptr).Ok());
    EXPECT_FLOAT_EQ(sphere->GetRadius(), 0.4f);
    // Text where a number belongs must give a failed status whose message names the field.
    const Status bad = JsonValue::SetFields(*sphere, nlohmann::json::parse(R"({"radius": "big"})"), nullptr);
    EXPECT_FALSE(bad.Ok());
    EXPECT_THAT(bad.ErrorText(), ::testing::HasSubstr("radius"));
}

} // namespace
