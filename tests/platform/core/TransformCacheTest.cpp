/*
 * Checks that cached world transforms match values composed again through the parents, whatever
 * mix of writes, reads and reparenting came before. ExpectFresh does the comparing, bit for bit,
 * and its reads also fill the cache, so the usual pattern is to read, write somewhere in the
 * chain, then read again. Watchers are tested separately: each hears of one change and then stays
 * silent until it is rearmed. The last test drives the same checks with random operations on a
 * larger tree.
 */
#include "support/TestWorld.h"

#include "platform/core/Transform.h"
#include "platform/math/MathUtils.h"

#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <random>

using namespace platform;

namespace {

// The world values as a walk up the parents computes them, with nothing cached: what every read
// of the cache must equal bit for bit.
glm::quat FreshRotation(const Transform* t) {
    const Transform* p = t->GetParent();
    return p != nullptr ? FreshRotation(p) * t->GetLocalRotation() : t->GetLocalRotation();
}
glm::vec3 FreshScale(const Transform* t) {
    const Transform* p = t->GetParent();
    // Scales multiply axis by axis and ignore rotation, so this is not in general the scale held
    // in the full matrix.
    return p != nullptr ? FreshScale(p) * t->GetLocalScale() : t->GetLocalScale();
}
glm::vec3 FreshPosition(const Transform* t) {
    const Transform* p = t->GetParent();
    return p != nullptr ? p->TransformPoint(t->GetLocalPosition()) : t->GetLocalPosition();
}

template <typename T> bool SameBits(const T& a, const T& b) {
    // Stricter than ==: it tells 0.0 from -0.0 and treats equal NaN patterns as equal, so rounding
    // that differs in the last bit also shows.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

void ExpectFresh(const Transform* t) {
    SCOPED_TRACE(t->GetGameObject()->Path());
    EXPECT_TRUE(SameBits(t->GetPosition(), FreshPosition(t)));
    EXPECT_TRUE(SameBits(t->GetRotation(), FreshRotation(t)));
    EXPECT_TRUE(SameBits(t->GetLossyScale(), FreshScale(t)));
    const Transform* p = t->GetParent();
    // The product is scale first, then rotation, then translation. Float products depend on their
    // grouping, so the order matters for an exact match.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t->GetLocalPosition()) *
                            glm::mat4_cast(t->GetLocalRotation()) *
                            glm::scale(glm::mat4(1.0f), t->GetLocalScale());
    EXPECT_TRUE(SameBits(t->LocalToWorld(), p != nullptr ? p->LocalToWorld() * local : local));
}

class CountingWatcher : public Transform::Watcher {
public:
    int changes = 0;
    void OnTransformChanged() override { ++changes; }
};

class TransformCache : public test::TestWorld {
protected:
    // root > mid > leaf, and a sibling of mid.
    void SetUp() override {
        test::TestWorld::SetUp();
        root = GameObject::Create("root");
        mid = GameObject::Create("mid", root);
        leaf = GameObject::Create("leaf", mid);
        sibling = GameObject::Create("sibling", root);
        root->GetTransform()->SetLocalPosition({1, 2, 3});
        mid->GetTransform()->SetLocalPosition({0, 0, 2});
        mid->GetTransform()->SetLocalScale({2, 2, 2});
        // Puts the leaf at (3, 2, 5) in the world: root (1, 2, 3), plus mid's (0, 0, 2), plus the
        // leaf's own x of 1 doubled by mid's scale.
        leaf->GetTransform()->SetLocalPosition({1, 0, 0});
    }
    GameObject *root = nullptr, *mid = nullptr, *leaf = nullptr, *sibling = nullptr;
};

TEST_F(TransformCache, AWriteToAnAncestorReachesEveryCachedValueBelowIt) {
    Transform* t = leaf->GetTransform();
    ExpectFresh(t); // warms the cache of the whole chain
    const glm::vec3 before = t->GetPosition();
    root->GetTransform()->SetLocalRotation(math::EulerToQuat({0, 90, 0}));
    ExpectFresh(t);
    // Shows that the turn really moved the leaf; the fresh comparison alone would also pass if the
    // write had been lost.
    EXPECT_NE(t->GetPosition(), before);
    EXPECT_NEAR(t->Forward().x, 1.0f, 1e-5f);
    mid->GetTransform()->SetLocalScale({3, 1, 1});
    ExpectFresh(t);
    root->GetTransform()->SetPosition({-5, 0, 0});
    ExpectFresh(t);
}

TEST_F(TransformCache, AReadAfterAWriteSeesTheWrite) {
    Transform* t = leaf->GetTransform();
    (void)t->GetPosition();
    // Must be turned into a local position under mid, which is at (1, 2, 5) with scale 2: (6, 6,
    // 4) / 2 = (3, 3, 2). Rounding there is why the next check has a tolerance.
    t->SetPosition({7, 8, 9});
    EXPECT_NEAR(glm::distance(t->GetPosition(), glm::vec3(7, 8, 9)), 0.0f, 1e-5f);
    ExpectFresh(t);
    t->SetEulerAngles({0, 45, 0});
    ExpectFresh(t);
    t->Translate({1, 0, 0});
    ExpectFresh(t);
}

TEST_F(TransformCache, ReparentingMovesTheCachedValuesWithTheNewParent) {
    Transform* t = leaf->GetTransform();
    sibling->GetTransform()->SetLocalPosition({100, 0, 0});
    (void)t->GetPosition();
    leaf->SetParent(sibling, false); // keeps the local values: the world ones change
    ExpectFresh(t);
    // Root's 1, sibling's 100 and the leaf's own 1; mid's scale of 2 no longer applies.
    EXPECT_NEAR(t->GetPosition().x, 1 + 100 + 1, 1e-4f);
    const glm::vec3 world = t->GetPosition();
    // The local position is worked out again under mid: from (102, 2, 3) it becomes (50.5, 0, -1).
    leaf->SetParent(mid, true); // keeps the world values
    ExpectFresh(t);
    EXPECT_NEAR(glm::distance(t->GetPosition(), world), 0.0f, 1e-4f);
    leaf->SetParent(nullptr, false);
    ExpectFresh(t);
    EXPECT_EQ(t->GetPosition(), t->GetLocalPosition());
}

TEST_F(TransformCache, WatchersHearOfChangesInTheirSubtreeOnceUntilRearmed) {
    CountingWatcher onLeaf, onSibling;
    Transform* t = leaf->GetTransform();
    t->AddWatcher(&onLeaf);
    sibling->GetTransform()->AddWatcher(&onSibling);
    // One write at the root reaches both watchers, since mid's branch and sibling both lie below
    // it.
    root->GetTransform()->SetLocalPosition({0, 0, 0});
    EXPECT_EQ(onLeaf.changes, 1);
    EXPECT_EQ(onSibling.changes, 1);
    mid->GetTransform()->SetLocalRotation(math::EulerToQuat({10, 0, 0}));
    EXPECT_EQ(onLeaf.changes, 1); // told already, and has not caught up since

    t->RearmWatchers();
    mid->GetTransform()->SetLocalRotation(math::EulerToQuat({20, 0, 0}));
    EXPECT_EQ(onLeaf.changes, 2);
    EXPECT_EQ(onSibling.changes, 1); // not below mid
    t->RearmWatchers();
    leaf->SetParent(sibling, false);
    EXPECT_EQ(onLeaf.changes, 3);
    // Both are armed again, so a notice wrongly sent up to the parent by the next write would be
    // counted.
    sibling->GetTransform()->RearmWatchers();
    t->RearmWatchers();
    t->SetLocalScale({1, 2, 1});
    EXPECT_EQ(onLeaf.changes, 4);
    EXPECT_EQ(onSibling.changes, 1); // a child's write does not move its parent
    // A read in between does not hide the next write from the values below.
    (void)t->GetPosition();
    sibling->GetTransform()->SetLocalPosition({3, 0, 0});
    ExpectFresh(t);

    // Taken as a snapshot because the sibling write above may have added a notice.
    const int heard = onLeaf.changes;
    t->RemoveWatcher(&onLeaf);
    // Rearmed after the removal, so the silence that follows is due to the removal and not to a
    // notice already spent.
    t->RearmWatchers();
    t->SetLocalPosition({0, 0, 0});
    EXPECT_EQ(onLeaf.changes, heard);
    // The watcher is a local that dies before the world does, so the transform must not keep its
    // address.
    sibling->GetTransform()->RemoveWatcher(&onSibling);
}

TEST_F(TransformCache, RandomWritesAndReadsMatchAFreshWalk) {
    // The fixed seed makes a failing sequence repeat on the next run.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-3.0f, 3.0f);
    std::vector<GameObject*> nodes{root, mid, leaf, sibling};
    for (int i = 0; i < 12; ++i)
        nodes.push_back(GameObject::Create("n" + std::to_string(i), nodes[rng() % nodes.size()]));
    for (int step = 0; step < 400; ++step) {
        Transform* t = nodes[rng() % nodes.size()]->GetTransform();
        switch (rng() % 6) {
        case 0:
            t->SetLocalPosition({u(rng), u(rng), u(rng)});
            break;
        case 1:
            t->SetLocalRotation(math::EulerToQuat({u(rng) * 60, u(rng) * 60, u(rng) * 60}));
            break;
        case 2:
            // Keeps each factor between about 0.4 and 1.6. A scale of zero could not be undone
            // when a world position is turned into a local one.
            t->SetLocalScale({1 + u(rng) * 0.2f, 1 + u(rng) * 0.2f, 1 + u(rng) * 0.2f});
            break;
        case 3:
            t->SetPosition({u(rng), u(rng), u(rng)});
            break;
        case 4: {
            GameObject* parent = nodes[rng() % nodes.size()];
            // A parent lying below the node would close a loop, so that draw is skipped. Otherwise
            // a coin flip picks whether world or local values are kept.
            if (!parent->IsChildOf(t->GetGameObject())) t->GetGameObject()->SetParent(parent, rng() % 2 == 0);
            break;
        }
        default:
            // About one step in six reads, and only one node, so other nodes can gather several
            // writes before they are read.
            ExpectFresh(t);
            break;
        }
        // Stops at the first bad step, before later writes bury its cause under more failures.
        if (HasFailure()) return;
    }
    // Reads all the nodes at the end, including those not read since their last change.
    for (GameObject* o : nodes)
        ExpectFresh(o->GetTransform());
}

} // namespace
