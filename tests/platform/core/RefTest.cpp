#include "support/TestWorld.h"

#include "platform/core/Transform.h"

#include <vector>

using namespace platform;

namespace {

class Handles : public test::TestWorld {};

// Slots are reused as soon as they are free; each reuse bumps the generation, so every old handle
// to the slot must keep reading as empty while the newest one reads its own target.
TEST_F(Handles, AReusedSlotNeverAliasesAnOldTarget) {
    std::vector<Ref<GameObject>> stale;
    GameObject* first = GameObject::Create("0");
    const std::uint32_t slot = first->HandleSlot();
    Ref<GameObject> current = first;
    for (int i = 1; i <= 500; ++i) {
        const std::uint32_t generation = current->HandleGeneration();
        DestroyImmediate(current.Get());
        EXPECT_FALSE(current);
        stale.push_back(current);
        // A bare object takes the slot its predecessor freed (its transform takes another).
        auto next = std::make_unique<GameObject>(std::to_string(i));
        ASSERT_EQ(next->HandleSlot(), slot);
        EXPECT_NE(next->HandleGeneration(), generation);
        current = world.Adopt(std::move(next));
        for (const Ref<GameObject>& old : stale)
            ASSERT_EQ(old.Get(), nullptr) << "a handle from before reuse " << i << " resolved";
        ASSERT_EQ(current->GetName(), std::to_string(i));
    }
    EXPECT_TRUE(current == current.Get());
    EXPECT_TRUE(stale.front() == stale.back()); // empty handles compare equal
    EXPECT_FALSE(stale.front() == current);
}

TEST_F(Handles, UpcastHandlesFollowTheSameTarget) {
    GameObject* o = GameObject::Create("A");
    Ref<Transform> t = o->GetTransform();
    Ref<Component> asComponent = t;
    EXPECT_EQ(asComponent.Get(), o->GetTransform());
    DestroyImmediate(o);
    EXPECT_TRUE(asComponent.IsEmpty());
    EXPECT_TRUE(t.IsEmpty());
}

} // namespace
