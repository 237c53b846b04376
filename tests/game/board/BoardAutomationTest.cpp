// The merge board played from outside through the automation console, with taps and drags at
// the screen points of objects: buy, place on the map, merge and sell.

#include "support/AutomationSession.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

TEST(BoardAutomation, BuyPlaceMergeAndSellThroughGestures) {
    const auto dir = lootguard::test::FreshDirectoryPastTheTutorial("board-automation");
    lootguard::test::AutomationSession game(dir, {"--scene", "Battle", "--seed", "3"});
    auto ask = [&](const json& command) { return game.AskOk(command); };
    auto idOf = [&](const std::string& name) {
        json found = ask({{"cmd", "find"}, {"name", name}});
        EXPECT_EQ(found["objects"].size(), 1u) << name;
        return found["objects"].empty() ? 0LL : found["objects"][0]["id"].get<long long>();
    };
    auto turretOn = [&](long long slot) {
        return ask({{"cmd", "get"}, {"path", "@" + std::to_string(slot) + ".TurretNode.turret"}})["value"];
    };
    auto gold = [&] { return ask({{"cmd", "get"}, {"path", "CurrencyManager.gold"}})["value"].get<int>(); };
    auto drag = [&](long long from, long long to) {
        ask({{"cmd", "drag"}, {"from", {{"id", from}}}, {"to", {{"id", to}}}, {"seconds", 0.3}});
        ask({{"cmd", "step"}, {"seconds", 0.1}});
    };

    ask({{"cmd", "step"}, {"seconds", 0.2}});
    const long long buy = idOf("BuyButton");
    const long long merge0 = idOf("MergeSlot0"), merge1 = idOf("MergeSlot1"), bin = idOf("RecycleBin");
    const long long map0 = idOf("Slot0");
    ASSERT_GE(gold(), 2); // a new game can always buy its first turret
    ask({{"cmd", "call"}, {"path", "CurrencyManager.ModifyGold"}, {"args", {20}}});

    ask({{"cmd", "tap"}, {"id", buy}});
    ask({{"cmd", "tap"}, {"id", buy}});
    ask({{"cmd", "step"}, {"seconds", 0.1}});
    ASSERT_FALSE(turretOn(merge0).is_null());
    ASSERT_FALSE(turretOn(merge1).is_null());

    // Onto the map, where it shoots.
    const json placed = turretOn(merge0);
    drag(merge0, map0);
    EXPECT_EQ(turretOn(map0), placed);
    EXPECT_TRUE(turretOn(merge0).is_null());
    EXPECT_EQ(ask({{"cmd", "get"},
                   {"path", "@" + std::to_string(placed.get<long long>()) + ".Turret.canShoot"}})["value"],
              true);

    // Two bought turrets of the starter card merge.
    ask({{"cmd", "tap"}, {"id", buy}});
    ask({{"cmd", "step"}, {"seconds", 0.1}});
    const json kept = turretOn(merge0);
    drag(merge1, merge0);
    EXPECT_TRUE(turretOn(merge1).is_null());
    ASSERT_EQ(turretOn(merge0), kept);
    EXPECT_EQ(ask({{"cmd", "get"},
                   {"path", "@" + std::to_string(kept.get<long long>()) + ".Turret.mergeLevel"}})["value"],
              2);

    // Sold in the recycle bin for half the price.
    const int before = gold();
    drag(merge0, bin);
    EXPECT_TRUE(turretOn(merge0).is_null());
    EXPECT_EQ(gold(), before + 1);

    EXPECT_EQ(game.Quit(), 0);
    std::filesystem::remove_all(dir);
}

} // namespace
