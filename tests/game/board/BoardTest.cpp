// Slots, the merge area and buying: in the shipped battle scene, and the map slots' rules in the
// small one, whose two maps share exactly one slot (100) and whose first map locks 101 until its
// second stage.
#include "support/BoardWorld.h"

#include "game/economy/SaveGameManager.h"
#include "platform/services/Popup.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

// Without a fixture name the shipped battle scene is used; SmallBoardTest passes the small one and
// keeps the same setup.
class BoardTest : public BoardWorld {
protected:
    explicit BoardTest(const char* fixture = nullptr) : BoardWorld(fixture) {}
    void SetUp() override { LoadQuietBattle(); }

    // Counts live objects with exactly this name, looking only at those that carry a TimedDestroy,
    // as the build effects do. An effect whose time has run out is no longer counted, so count
    // right after the action.
    int CountNamed(const std::string& name) {
        int n = 0;
        for (auto* c : world.FindObjectsOfType(rttr::type::get<platform::TimedDestroy>()))
            n += c->GetGameObject()->GetName() == name;
        return n;
    }
};

TEST_F(BoardTest, BuildTurretPlaysOneEffectPerMergeLevel) {
    TurretNode* slot = MergeSlot(0);
    const int before = CountNamed("BuildEffect");
    Turret* turret = Build(slot, 1, 4);
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->mergeLevel, 4);
    EXPECT_EQ(turret->damage, Card(1)->GetMergeLevelDamage(4));
    EXPECT_EQ(CountNamed("BuildEffect") - before, 4);
    EXPECT_EQ(slot->GetNodeTurret(), turret);
    EXPECT_EQ(turret->turretsNode.Get(), slot);
    EXPECT_FALSE(turret->canShoot);

    // Without a card nothing is built: the call returns null and leaves a log line.
    EXPECT_EQ(MergeSlot(1)->BuildTurret(nullptr, 1), nullptr);
    EXPECT_TRUE(log.ContainsSubstring(platform::LogLevel::INFO, "Card is"));
}

TEST_F(BoardTest, MergeUpgradeWithoutBuildEffectSkipsTheEffect) {
    TurretNode* slot = MergeSlot(0);
    // The effect is optional: with none set, the turret must still climb to merge level 3.
    slot->buildEffect = nullptr;
    Turret* turret = Build(slot, 1, 3);
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->mergeLevel, 3);
    EXPECT_EQ(CountNamed("BuildEffect"), 0);
}

TEST_F(BoardTest, BuyingNeedsGoldAndAFreeUnlockedSlot) {
    int bought = 0;
    Plane().OnTurretBought.Subscribe([&] { ++bought; });
    // A turret costs 2 at the start, so 1 gold is too little: no event, no turret and no gold
    // taken.
    SetGold(1);
    Plane().CreateRandomTurret();
    EXPECT_EQ(bought, 0);
    EXPECT_FALSE(MergeSlot(0)->turret);
    EXPECT_EQ(Wallet().GetGold(), 1);

    SetGold(3);
    EXPECT_TRUE(Plane().buyTurretButton->interactable);
    Plane().CreateRandomTurret();
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(Wallet().GetGold(), 1);
    EXPECT_TRUE(MergeSlot(0)->turret);
    // 3 gold less the price of 2 leaves 1, which no longer pays for another, so the button
    // switches off by itself.
    EXPECT_FALSE(Plane().buyTurretButton->interactable);
    EXPECT_EQ(Plane().singleTargetTurretsInPlay.size(), 1u); // the starter card is the selection

    // Fill every unlocked merge slot; then buying changes nothing.
    SetGold(1000);
    // Ten more attempts at 2 gold each stay far below 1000, so it is the lack of free slots that
    // stops the buying, not the gold.
    for (int i = 0; i < 10; ++i)
        Plane().CreateRandomTurret();
    const int gold = Wallet().GetGold();
    const int count = bought;
    Plane().CreateRandomTurret();
    EXPECT_EQ(bought, count);
    EXPECT_EQ(Wallet().GetGold(), gold);
    // The bin and the locked slots are in mergeNodes too, so a turret is expected exactly on the
    // slots that are unlocked and not the bin.
    for (const auto& node : Plane().mergeNodes)
        EXPECT_EQ(static_cast<bool>(node->turret), node->IsUnlocked() && !node->IsRecycleBin())
            << node->orderId;
}

TEST_F(BoardTest, BuyButtonClickBuysThroughThePointer) {
    SetGold(2);
    platform::RectTransform* button = Plane().buyTurretButton->GetGameObject()->GetRectTransform();
    const glm::vec2 centre = button->GetWorldRect().Center();
    platform::Input::Events().PushDown(0, centre);
    // Press and release go into separate frames so that the button sees a whole click. Ending at 0
    // gold shows that it bought once.
    Step();
    platform::Input::Events().PushUp(0, centre);
    Step();
    EXPECT_TRUE(MergeSlot(0)->turret);
    EXPECT_EQ(Wallet().GetGold(), 0);
}

TEST_F(BoardTest, UpgradeMergeLevelRaisesPriceLabelAndTurretsInPlay) {
    Turret* low = Build(MapSlot(100), 1, 1);
    Turret* high = Build(MapSlot(101), 6, 5);
    // Each upgrade adds 2 to the price and 1 to the level: the price goes 2, 4, 6 and the level 1,
    // 2, 3. The turret at level 1 is lifted to 3, while the one at 5 is already above and stays.
    Plane().UpgradeMergeLevel();
    Plane().UpgradeMergeLevel();
    EXPECT_EQ(Plane().buyCost, 6);
    EXPECT_EQ(Plane().mergeLevel, 3);
    EXPECT_EQ(Plane().mergeLevelText->GetText(), "Lvl. 3");
    EXPECT_EQ(Plane().costText->GetText(), "6");
    EXPECT_EQ(low->mergeLevel, 3);
    EXPECT_EQ(high->mergeLevel, 5);

    // A turret destroyed behind the lists' back is never upgraded.
    platform::GameObject* gone = low->GetGameObject();
    // Destroyed at once and without telling the plane, so its lists still hold the dead reference
    // when the next upgrade walks them.
    platform::DestroyImmediate(gone);
    Plane().UpgradeMergeLevel();
    EXPECT_EQ(high->mergeLevel, 5);
    EXPECT_EQ(Plane().GetAllTurretsInGame().size(), 1u);
}

TEST_F(BoardTest, UtilityCardsUpgradeTheMergeArea) {
    TurretCard* upgrade = Card(18);
    TurretCard* unlock = Card(19);
    ASSERT_EQ(upgrade->utilityAbility, TurretUtilityAbility::UPGRADE_MERGE);
    ASSERT_EQ(unlock->utilityAbility, TurretUtilityAbility::UNLOCK_SLOT);
    upgrade->LevelUpCard();
    EXPECT_EQ(Plane().mergeLevel, 2);

    // Order ids of the locked slots in list order. At least two are needed: the first must open,
    // and the second shows that one card level opens only one slot.
    std::vector<int> lockedBefore;
    for (const auto& n : Plane().mergeNodes)
        if (!n->IsUnlocked()) lockedBefore.push_back(n->orderId);
    ASSERT_GE(lockedBefore.size(), 2u);
    unlock->LevelUpCard();
    EXPECT_TRUE(MergeSlot(lockedBefore[0])->IsUnlocked());
    EXPECT_FALSE(MergeSlot(lockedBefore[1])->IsUnlocked());
    EXPECT_FALSE(MergeSlot(lockedBefore[0])->lockedObject->ActiveInHierarchy());
}

class SmallBoardTest : public BoardTest {
protected:
    SmallBoardTest() : BoardTest(SMALL_BATTLE) {}
};

TEST_F(SmallBoardTest, LockedMapSlotUnlocksOnItsStageOnce) {
    TurretNode* slot = MapSlot(101); // locked until level 0, stage 1
    ASSERT_NE(slot, nullptr);
    ASSERT_FALSE(slot->IsUnlocked());
    // The arguments are the level and the stage, both counted from 0. Finishing stage 0 is too
    // early for this slot; stage 1 of the same level opens it.
    Spawner::instance->onStageFinished.Invoke(0, 0);
    EXPECT_FALSE(slot->IsUnlocked());
    Spawner::instance->onStageFinished.Invoke(0, 1);
    EXPECT_TRUE(slot->IsUnlocked());
    EXPECT_FALSE(slot->lockedObject->ActiveInHierarchy());
    const auto popups = world.FindObjectsOfType(rttr::type::get<platform::Popup>());
    int shown = 0;
    // Matches the start of the name only, since an instantiated popup has a suffix after it.
    for (auto* p : popups)
        shown += p->GetGameObject()->GetName().rfind("NewTurretSlot", 0) == 0;
    EXPECT_EQ(shown, 1);
    // The same stage finished again finds the slot already open, so the count must stay at one
    // popup.
    Spawner::instance->onStageFinished.Invoke(0, 1);
    int again = 0;
    for (auto* p : world.FindObjectsOfType(rttr::type::get<platform::Popup>()))
        again += p->GetGameObject()->GetName().rfind("NewTurretSlot", 0) == 0;
    EXPECT_EQ(again, 1);
}

TEST_F(SmallBoardTest, MapTurretsTravelByOrderIdAcrossAMapChange) {
    Build(MapSlot(100), 6, 3);  // order id shared by both maps
    Build(MapSlot(101), 10, 2); // the next map has no slot 101
    MapSlot(101)->UnlockNode();
    Build(MergeSlot(0), 1, 2);
    // Move on to the second level: its map loads in place of the first.
    Spawner::instance->currentLevelIndex = 1;
    Spawner::instance->currentStageIndex = 0;
    Spawner::instance->currentLevel = Spawner::instance->levels[1];
    Spawner::instance->LoadLevel();
    Step();
    Step();
    // Makes sure the map really changed; otherwise the old slot 100 with its old turret would pass
    // the checks below.
    ASSERT_EQ(Spawner::instance->GetCurrentLevelConfiguration()->levelName, "Sandbar");
    TurretNode* shared = MapSlot(100);
    ASSERT_NE(shared, nullptr);
    // The turret on the new map is matched by order id, and it has to keep both its card and its
    // merge level.
    Turret* moved = shared->GetNodeTurret();
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->turretCard->DefId, 6);
    EXPECT_EQ(moved->mergeLevel, 3);
    EXPECT_TRUE(moved->canShoot);
    EXPECT_EQ(MapSlot(101), nullptr);
    EXPECT_EQ(MergeSlot(0)->GetNodeTurret()->mergeLevel, 2); // the merge area stays as it was
    // The lists hold the merge turret and the rebuilt map turret only.
    EXPECT_EQ(Plane().GetAllTurretsInGame().size(), 2u);
}

} // namespace
} // namespace game::test
