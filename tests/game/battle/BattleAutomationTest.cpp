// The shipped battle, played from outside through the automation console: kill every enemy as
// it appears and the first stages are won one after another.

#include "support/AutomationSession.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

TEST(BattleAutomation, KillingEnemiesThroughCallsWinsTheFirstStages) {
    const auto dir = lootguard::test::FreshDirectoryPastTheTutorial("battle-automation");
    lootguard::test::AutomationSession game(dir, {"--scene", "Battle", "--seed", "7"});
    auto ask = [&](const json& command) { return game.Ask(command); };

    int kills = 0;
    for (int i = 0; i < 600; ++i) {
        ASSERT_TRUE(ask({{"cmd", "step"}, {"seconds", 0.25}})["ok"]);
        json found = ask({{"cmd", "find"}, {"tag", "Enemy"}});
        ASSERT_TRUE(found["ok"]) << found.dump();
        for (const json& enemy : found["objects"]) {
            std::string path =
                "@" + std::to_string(enemy["id"].get<long long>()) + ".EnemyController.TakeDamage";
            json hit = ask({{"cmd", "call"}, {"path", path}, {"args", {100000}}});
            ASSERT_TRUE(hit["ok"]) << hit.dump();
            ++kills;
        }
        if (ask({{"cmd", "get"}, {"path", "Spawner.currentStageIndex"}})["value"] == 3) break;
    }
    EXPECT_EQ(ask({{"cmd", "get"}, {"path", "Spawner.currentStageIndex"}})["value"], 3);
    EXPECT_EQ(ask({{"cmd", "get"}, {"path", "Spawner.currentLevelIndex"}})["value"], 0);
    EXPECT_GE(kills, 12); // three stages of at least four enemies
    json log = ask({{"cmd", "log"}, {"since", 0}});
    EXPECT_THAT(log.dump(), ::testing::HasSubstr("creating victory popup"));
    EXPECT_THAT(log.dump(), ::testing::Not(::testing::HasSubstr("creating failure popup")));
    EXPECT_EQ(game.Quit(), 0);
    std::filesystem::remove_all(dir);
}

} // namespace
