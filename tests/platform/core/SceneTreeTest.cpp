/*
 * Tests the object tree as callers see it: lookups by tag, name, path and type, sibling order,
 * reparenting, and world positions and rectangles worked out through parents. Two orders run side
 * by side: lookups follow creation order, while children and roots follow a sibling order that can
 * be rearranged. The tests make the two disagree on purpose, then remove or move objects and
 * compare the full lists. The last test covers the random source, which doesn't need a world.
 */
#include "support/TestWorld.h"

#include "platform/core/Random.h"
#include "platform/core/RectTransform.h"
#include "platform/math/MathUtils.h"

#include <gmock/gmock.h>

using namespace platform;
using ::testing::ElementsAre;

namespace {

// Has no behaviour; it gives the type lookups a component that sits on one known object.
class Marker : public Component {
    RTTR_ENABLE(Component)
};

std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (GameObject* o : objects)
        out.push_back(o->GetName());
    return out;
}

class Scene : public test::TestWorld {};

TEST_F(Scene, TagIndexKeepsCreationOrderAndSkipsInactive) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    auto* c = GameObject::Create("c");
    c->SetTag("Enemy");
    a->SetTag("Enemy"); // tagged later, still listed in creation order
    b->SetTag("Enemy");
    EXPECT_THAT(Names(world.FindAllWithTag("Enemy")), ElementsAre("a", "b", "c"));
    b->SetActive(false);
    EXPECT_THAT(Names(GameObject::FindGameObjectsWithTag("Enemy")), ElementsAre("a", "c"));
    // The extra argument lets inactive objects in, and b comes back at its old place.
    EXPECT_THAT(Names(world.FindAllWithTag("Enemy", true)), ElementsAre("a", "b", "c"));
    a->SetTag("Untagged");
    DestroyImmediate(c);
    // b still carries the tag but is inactive, so with a untagged and c destroyed there is no
    // match.
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), nullptr);
}

TEST_F(Scene, FindByNamePathAndType) {
    auto* root = GameObject::Create("Battle");
    auto* map = GameObject::Create("Map", root);
    auto* slot = GameObject::Create("Slot", map);
    slot->AddComponent<Marker>();
    EXPECT_EQ(GameObject::Find("Slot"), slot);
    EXPECT_EQ(GameObject::Find("/Battle/Map/Slot"), slot);
    EXPECT_EQ(GameObject::Find("Map/Slot"), slot); // a relative path may start below the roots
    // A leading slash anchors the path at the roots, and Map is not a root.
    EXPECT_EQ(GameObject::Find("/Map/Slot"), nullptr);
    EXPECT_EQ(root->FindChild("Map/Slot"), slot);
    EXPECT_EQ(slot->Path(), "/Battle/Map/Slot");
    EXPECT_EQ(world.FindObjectOfType<Marker>(), slot->GetComponent<Marker>());
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), slot->GetComponent<Marker>());
    // The search upward starts at the object itself, so it finds Slot's own transform and not
    // Map's.
    EXPECT_EQ(slot->GetComponentInParent<Transform>(), slot->GetTransform());
    map->SetActive(false);
    EXPECT_EQ(GameObject::Find("Slot"), nullptr); // finds skip inactive objects
    EXPECT_EQ(root->FindChild("Map/Slot"), slot); // child lookup does not
    EXPECT_EQ(world.FindObjectOfType<Marker>(), nullptr);
    EXPECT_NE(world.FindObjectOfType<Marker>(true), nullptr);
}

// Finds answer with the earliest created match, whatever the scene order or the id table's
// hash order says.
TEST_F(Scene, FindPrefersTheEarliestCreatedMatch) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    auto* early = GameObject::Create("X", b);
    GameObject::Create("X", a); // first in scene order, created later
    EXPECT_EQ(GameObject::Find("X"), early);

    std::vector<GameObject*> leaves;
    // Makes 64 equal "P/Leaf" paths, enough that an answer taken in hash order is unlikely to be
    // the earliest one by chance.
    for (int i = 0; i < 64; ++i)
        leaves.push_back(GameObject::Create("Leaf", GameObject::Create("P", a)));
    EXPECT_EQ(GameObject::Find("P/Leaf"), leaves.front());
    // Switching off only the parent hides its leaf too, so the answer moves to the next oldest
    // pair.
    leaves.front()->GetParent()->SetActive(false);
    EXPECT_EQ(GameObject::Find("P/Leaf"), leaves[1]);
    Destroy(leaves[1]->GetParent()); // going away at the end of the frame: no longer found
    EXPECT_EQ(GameObject::Find("P/Leaf"), leaves[2]);
}

// Removals leave holes that later reads close: order, sibling indexes and the tag index must
// come out as if each removal had shifted the rest.
TEST_F(Scene, RemovingManyKeepsEveryOrder) {
    auto* p = GameObject::Create("P");
    std::vector<GameObject*> kids;
    for (int i = 0; i < 10; ++i) {
        // Even numbers go under P and odd ones become roots, so the removals below make holes in
        // both lists and in the tag index.
        kids.push_back(GameObject::Create(std::to_string(i), i % 2 == 0 ? p : nullptr));
        kids.back()->SetTag("T");
    }
    // 0, 4 and 8 leave P's children and 3 leaves the roots, all within the one Step below.
    for (int i : {0, 3, 4, 8})
        Destroy(kids[static_cast<std::size_t>(i)]);
    Step();
    // This removal comes after the others have been carried out and before a list is read, so the
    // two ways of removing meet in the same read.
    DestroyImmediate(kids[6]);
    EXPECT_THAT(Names(world.TaggedObjects("T")), ElementsAre("1", "2", "5", "7", "9"));
    std::vector<std::string> children, roots;
    for (const auto& c : p->Children())
        children.push_back(c->GetName());
    for (const auto& r : world.Roots())
        roots.push_back(r->GetName());
    EXPECT_THAT(children, ElementsAre("2"));
    EXPECT_THAT(roots, ElementsAre("P", "1", "5", "7", "9"));
    // The roots are now P, 1, 5, 7, 9, which puts 7 at index 3.
    EXPECT_EQ(kids[7]->GetSiblingIndex(), 3u);
    // Gives P, 9, 1, 5, 7. Destroying 1 then closes the gap, so 5 and 7 must report indexes 2 and
    // 3.
    kids[9]->SetSiblingIndex(1);
    DestroyImmediate(kids[1]);
    roots.clear();
    for (const auto& r : world.Roots())
        roots.push_back(r->GetName() + "@" + std::to_string(r->GetSiblingIndex()));
    EXPECT_THAT(roots, ElementsAre("P@0", "9@1", "5@2", "7@3"));
    // Tagging again must put 5 back at its creation place, not at the end of the list.
    kids[5]->SetTag("Untagged");
    kids[5]->SetTag("T");
    EXPECT_THAT(Names(world.TaggedObjects("T")), ElementsAre("2", "5", "7", "9"));
    EXPECT_EQ(world.ObjectCount(), 5u);
}

TEST_F(Scene, SiblingOrderAndReparenting) {
    auto* p = GameObject::Create("P");
    for (const char* n : {"a", "b", "c"})
        GameObject::Create(n, p);
    // a, b, c becomes b, c, a here, and moving c to the front then gives c, b, a.
    p->GetChild(0)->SetAsLastSibling();
    p->FindChild("c")->SetSiblingIndex(0);
    std::vector<std::string> order;
    for (const auto& c : p->Children())
        order.push_back(c->GetName());
    EXPECT_THAT(order, ElementsAre("c", "b", "a"));

    p->GetTransform()->SetLocalPosition({10, 0, 0});
    p->GetTransform()->SetLocalScale({2, 2, 2});
    auto* loose = GameObject::Create("loose");
    loose->GetTransform()->SetLocalPosition({4, 0, 0});
    // Keeps the world position by default: x stays 4, so the local x becomes (4 - 10) / 2 = -3.
    loose->SetParent(p);
    EXPECT_EQ(loose->GetParent(), p);
    EXPECT_NEAR(loose->GetTransform()->GetPosition().x, 4, 1e-5);
    EXPECT_NEAR(loose->GetTransform()->GetLocalPosition().x, -3, 1e-5);
    // With false the local values are kept instead, so without a parent the local -3 is also the
    // world x.
    loose->SetParent(nullptr, false);
    EXPECT_NEAR(loose->GetTransform()->GetPosition().x, -3, 1e-5);
    LogCapture errors;
    // Putting p under its own child would close a loop. The call is refused, p stays a root and
    // one error is logged.
    p->SetParent(p->GetChild(0));
    EXPECT_EQ(p->GetParent(), nullptr);
    EXPECT_EQ(errors.Count(LogLevel::ERROR), 1u);
}

TEST_F(Scene, TransformsComposeThroughParents) {
    auto* p = GameObject::Create("P");
    auto* c = GameObject::Create("C", p);
    p->GetTransform()->SetEulerAngles({0, 90, 0});
    c->GetTransform()->SetLocalPosition({0, 0, 1});
    glm::vec3 world = c->GetTransform()->GetPosition();
    EXPECT_NEAR(world.x, 1, 1e-5); // +z turned 90 degrees about y points along +x
    EXPECT_NEAR(world.z, 0, 1e-5);
    EXPECT_NEAR(c->GetTransform()->Forward().x, 1, 1e-5);
    glm::vec3 e = math::QuatToEuler(math::EulerToQuat({30, 45, 10}));
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 45, 1e-3);
    EXPECT_NEAR(e.z, 10, 1e-3);
    // C stands at (1, 0, 0) in the world, so the direction to the target is -x. The parent's 90
    // degree turn must not leak into the result.
    c->GetTransform()->LookAt({-5, 0, 0});
    EXPECT_NEAR(glm::length(c->GetTransform()->Forward() - glm::vec3(-1, 0, 0)), 0, 1e-4);
}

TEST_F(Scene, RectLayoutInParentRectangles) {
    world.SetScreenSize({1000, 2000});
    auto* canvas = GameObject::Create("Canvas", nullptr, true);
    RectTransform* c = canvas->GetRectTransform();
    c->anchorMin = {0, 0};
    c->anchorMax = {1, 1};
    // The size is added to the span between the anchors. With the anchors at the parent's corners,
    // zero means exactly the parent's size.
    c->sizeDelta = {0, 0};
    EXPECT_EQ(c->GetWorldRect(), (Rect{0, 0, 1000, 2000}));

    // Bottom strip: stretched across, 200 high, pivot at the bottom, raised by 50.
    RectTransform* bar = GameObject::Create("Bar", canvas, true)->GetRectTransform();
    bar->anchorMin = {0, 0};
    bar->anchorMax = {1, 0};
    bar->pivot = {0.5f, 0};
    bar->sizeDelta = {-100, 200};
    bar->anchoredPosition = {0, 50};
    // Width is 1000 - 100 = 900. The pivot sits at x 500, half the width is 450, so the left edge
    // is at 50; the bottom is raised to 50.
    EXPECT_EQ(bar->GetWorldRect(), (Rect{50, 50, 900, 200}));
    // The local rectangle is measured from the pivot: half of 900 lies to its left and nothing
    // below it.
    EXPECT_EQ(bar->GetRect(), (Rect{-450, 0, 900, 200}));

    // A fixed-size button centred in the bar, pivot top-right.
    RectTransform* button = GameObject::Create("Button", bar->GetGameObject(), true)->GetRectTransform();
    button->pivot = {1, 1};
    button->sizeDelta = {100, 80};
    // The anchor is the bar's centre, (500, 150). With the pivot at the top right, the rectangle
    // reaches 100 left and 80 down from there, to (400, 70).
    EXPECT_EQ(button->GetWorldRect(), (Rect{400, 70, 100, 80}));
    EXPECT_TRUE(button->GetWorldRect().Contains({450, 100}));
}

TEST(RandomSource, SeededRunsRepeatAndRangesHold) {
    Random::Seed(42);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i)
        first.push_back(Random::Range(0, 10));
    Random::Seed(42);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(Random::Range(0, 10), first[static_cast<std::size_t>(i)]);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
        sawLow |= v == -3;
        // The integer range excludes its upper end, so 2 is the highest value. With six values and
        // 2000 draws, missing either end is practically impossible.
        sawHigh |= v == 2;
        float f = Random::Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range gives its lower bound and does not fail.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

} // namespace
