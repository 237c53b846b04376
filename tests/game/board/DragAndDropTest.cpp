// Every drop outcome, driven by real pointer events through the event system: press on a turret,
// drag it over the board, release. On the small battle: two merge slots and a recycle bin, a
// map with one open slot (100) and one locked (101).
#include "support/BoardWorld.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

class DragAndDropTest : public BoardWorld {
protected:
    DragAndDropTest() : BoardWorld(SMALL_BATTLE) {}
    void SetUp() override {
        LoadQuietBattle();
        MoveAndMergeManager::instance->OnTurretMerge.Subscribe([this] { ++merges; });
        MoveAndMergeManager::instance->OnTurretMove.Subscribe(
            [this](platform::GameObject* to) { moves.push_back(to); });
        Step();
    }
    void DragTurret(TurretNode* from, TurretNode* to) {
        Drag(ScreenOfTurret(from), ScreenOf(to->GetBuildPosition()));
    }

    int merges = 0;
    std::vector<platform::GameObject*> moves;
};

TEST_F(DragAndDropTest, EqualTypeAndLevelMerge) {
    // Two splash cards of different rarity, both at merge level 2.
    Build(MergeSlot(0), 6, 2);
    Turret* target = Build(MapSlot(100), 7, 2);
    DragTurret(MergeSlot(0), MapSlot(100));
    EXPECT_EQ(merges, 1);
    EXPECT_FALSE(MergeSlot(0)->turret);
    ASSERT_EQ(MapSlot(100)->GetNodeTurret(), target);
    EXPECT_EQ(target->mergeLevel, 3);
    EXPECT_EQ(target->turretCard->DefId, 7);
    EXPECT_EQ(Plane().GetAllTurretsInGame().size(), 1u);
    EXPECT_FALSE(MoveAndMergeManager::instance->IsHolding());
}

TEST_F(DragAndDropTest, OtherLevelOrTypeSwaps) {
    Turret* dragged = Build(MergeSlot(0), 6, 2);
    Turret* higher = Build(MergeSlot(1), 6, 3);
    Turret* freeze = Build(MapSlot(100), 14, 2);
    DragTurret(MergeSlot(0), MergeSlot(1));
    EXPECT_EQ(MergeSlot(1)->GetNodeTurret(), dragged);
    EXPECT_EQ(MergeSlot(0)->GetNodeTurret(), higher);
    EXPECT_EQ(higher->turretsNode.Get(), MergeSlot(0));
    DragTurret(MergeSlot(1), MapSlot(100));
    EXPECT_EQ(MapSlot(100)->GetNodeTurret(), dragged);
    EXPECT_EQ(MergeSlot(1)->GetNodeTurret(), freeze);
    EXPECT_EQ(merges, 0);
    EXPECT_TRUE(moves.empty()); // a swap raises no move
}

TEST_F(DragAndDropTest, MoveToEmptySlotChangesWhetherItShoots) {
    Turret* turret = Build(MapSlot(100), 1, 1);
    EXPECT_TRUE(turret->canShoot);
    DragTurret(MapSlot(100), MergeSlot(1));
    EXPECT_EQ(MergeSlot(1)->GetNodeTurret(), turret);
    EXPECT_FALSE(MapSlot(100)->turret);
    EXPECT_FALSE(turret->canShoot);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], MergeSlot(1)->GetGameObject());
    DragTurret(MergeSlot(1), MapSlot(100));
    EXPECT_TRUE(turret->canShoot);
    EXPECT_EQ(turret->GetTransform()->GetPosition(), MapSlot(100)->GetBuildPosition());
}

TEST_F(DragAndDropTest, LockedSlotOrEmptyGroundReturnsIt) {
    Turret* turret = Build(MergeSlot(0), 1, 1);
    TurretNode* locked = MapSlot(101);
    ASSERT_FALSE(locked->IsUnlocked());
    DragTurret(MergeSlot(0), locked);
    EXPECT_EQ(MergeSlot(0)->GetNodeTurret(), turret);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], MergeSlot(0)->GetGameObject());
    EXPECT_EQ(turret->GetTransform()->GetPosition(), MergeSlot(0)->GetBuildPosition());

    // Far from every slot.
    Drag(ScreenOfTurret(MergeSlot(0)), ScreenOf({3.0f, 0, -1.5f}));
    EXPECT_EQ(MergeSlot(0)->GetNodeTurret(), turret);
    EXPECT_EQ(turret->GetTransform()->GetPosition(), MergeSlot(0)->GetBuildPosition());
    EXPECT_EQ(moves.size(), 2u);
}

TEST_F(DragAndDropTest, RecycleBinSellsForHalfThePrice) {
    for (auto [price, paid] : {std::pair{2, 1}, std::pair{6, 3}}) {
        SCOPED_TRACE(price);
        Plane().buyCost = price;
        SetGold(10);
        Build(MergeSlot(0), 1, 4); // the merge level does not matter
        DragTurret(MergeSlot(0), RecycleBin());
        EXPECT_EQ(Wallet().GetGold(), 10 + paid);
        EXPECT_FALSE(MergeSlot(0)->turret);
        EXPECT_FALSE(RecycleBin()->turret);
        EXPECT_TRUE(Plane().GetAllTurretsInGame().empty());
    }
}

TEST_F(DragAndDropTest, TapKeepsTheTurretHeldWithItsRangeShown) {
    Turret* turret = Build(MergeSlot(0), 1, 1);
    Step(); // its first frame hides the range circle
    const glm::vec2 at = ScreenOfTurret(MergeSlot(0));
    platform::Input::Events().PushDown(0, at);
    Step();
    platform::Input::Events().PushUp(0, at);
    Step();
    EXPECT_TRUE(MoveAndMergeManager::instance->IsHolding());
    EXPECT_TRUE(turret->GetComponent<platform::LineRenderer>()->IsEnabled());
    EXPECT_EQ(MergeSlot(0)->GetNodeTurret(), turret);
}

} // namespace
} // namespace game::test
