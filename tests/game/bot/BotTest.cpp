// The bot playing the shipped game headless, the way `make run` shows it without a display: it
// wins the whole first level, reports every stage in one line, and replays exactly from a seed.

#include "support/AutomationSession.h"

#include "game/Constants.h"
#include "platform/store/PreferenceStore.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>

namespace {

TEST(Bot, WinsTheFirstLevelHeadless) {
    const auto dir = lootguard::test::FreshDirectory("bot");
    lootguard::test::Child run(
        {"--headless", "--bot", "--seconds", "1200", "--seed", "3", "--data-dir", dir.string()},
        dir / "stderr.txt");
    int won = 0, lost = 0;
    bool secondLevel = false;
    double lastTime = 0;
    while (auto line = run.ReadLine()) {
        int level = 0, stage = 0, gold = 0, turrets = 0;
        char outcome[8] = {};
        double time = 0;
        if (std::sscanf(line->c_str(), "level %d stage %d %4[a-z], gold %d, turrets %d, %lf s", &level,
                        &stage, outcome, &gold, &turrets, &time) != 6)
            continue;
        (std::string(outcome) == "won" ? won : lost) += 1;
        secondLevel |= level == 2;
        EXPECT_GE(time, lastTime) << *line;
        lastTime = time;
    }
    EXPECT_EQ(run.Wait(), 0);
    EXPECT_TRUE(secondLevel) << won << " stages won, " << lost << " lost";
    EXPECT_GE(won, 15);
    std::filesystem::remove_all(dir);
}

// Two runs with one seed end in the same saved game (the instant of the save aside).
TEST(Bot, AFixedSeedReplaysTheSameGame) {
    auto play = [](const std::string& name) {
        const auto dir = lootguard::test::FreshDirectory(name);
        {
            lootguard::test::Child run(
                {"--headless", "--bot", "--seconds", "200", "--seed", "11", "--data-dir", dir.string()},
                dir / "stderr.txt");
            while (run.ReadLine()) {
            }
            EXPECT_EQ(run.Wait(), 0);
        }
        std::map<std::string, std::string> saved;
        platform::PreferenceStore store(dir / "prefs.db");
        for (const std::string& key : store.Keys())
            if (key != game::Constants::SAVE_TIME)
                saved[key] = store.GetString(key, "") + "|" + std::to_string(store.GetInt(key, -7));
        std::filesystem::remove_all(dir);
        return saved;
    };
    const auto first = play("replay-1");
    const auto second = play("replay-2");
    EXPECT_GT(first.size(), 50u);
    EXPECT_EQ(first, second);
}

} // namespace
