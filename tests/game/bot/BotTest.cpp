// The bot playing the shipped game headless, the way `make run` shows it without a display: it
// wins the whole first level and reports every stage in one line.

#include "support/AutomationSession.h"

#include <gtest/gtest.h>
#include <cstdio>

namespace {

TEST(Bot, WinsTheFirstLevelHeadless) {
    const auto dir = lootguard::test::FreshDirectory("bot");
    lootguard::test::Child run({"--headless", "--bot", "--seconds", "1200", "--seed", "3", "--data-dir", dir.string()},
                               dir / "stderr.txt");
    int won = 0, lost = 0;
    bool secondLevel = false;
    double lastTime = 0;
    while (auto line = run.ReadLine()) {
        int level = 0, stage = 0, gold = 0, turrets = 0;
        char outcome[8] = {};
        double time = 0;
        if (std::sscanf(line->c_str(), "level %d stage %d %4[a-z], gold %d, turrets %d, %lf s", &level, &stage, outcome,
                        &gold, &turrets, &time) != 6)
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

} // namespace
