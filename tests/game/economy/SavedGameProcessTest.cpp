// The saved game across real runs of the game: a headless bot run saves as it plays, and the next
// run with the same data directory resumes where it stopped.

#include "support/AutomationSession.h"

#include "game/Constants.h"
#include "platform/store/PreferenceStore.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

TEST(SavedGameProcess, AHeadlessRunSavesAndTheNextRunResumesThere) {
    const auto dir = lootguard::test::FreshDirectory("resume");
    int stagesWon = 0;
    {
        lootguard::test::Child run(
            {"--headless", "--bot", "--seconds", "90", "--seed", "5", "--data-dir", dir.string()},
            dir / "run1.txt");
        while (auto line = run.ReadLine())
            stagesWon += line->find(" won, ") != std::string::npos;
        ASSERT_EQ(run.Wait(), 0);
    }
    ASSERT_GT(stagesWon, 0);
    int stage = 0, gold = 0;
    std::string selection;
    {
        platform::PreferenceStore saved(dir / "prefs.db");
        ASSERT_TRUE(saved.HasKey(game::Constants::SAVE_TIME));
        stage = saved.GetInt(game::Constants::LEVEL_STAGE_COUNT, -1);
        gold = saved.GetInt(game::Constants::SAVE_GOLD_CURRENCY, -1);
        selection = saved.GetString(game::Constants::SELECTED_TURRETS);
    }
    EXPECT_GT(stage, 0);

    lootguard::test::AutomationSession next(dir, {});
    auto ask = [&](const json& command) { return next.Ask(command); };
    // Through the loading scene: a frame per extension, then the battle's first frames.
    ask({{"cmd", "step"}, {"seconds", 0.25}});
    EXPECT_EQ(ask({{"cmd", "get"}, {"path", "Spawner.currentStageIndex"}})["value"], stage);
    EXPECT_EQ(ask({{"cmd", "get"}, {"path", "CurrencyManager.gold"}})["value"], gold);
    EXPECT_EQ(ask({{"cmd", "call"}, {"path", "TurretsCardManager.GetSelectedTurretIdsForSave"}})["result"],
              selection);
    EXPECT_EQ(next.Quit(), 0);
    std::filesystem::remove_all(dir);
}

// A game that could never be saved is refused at start instead of being played for nothing.
TEST(SavedGameProcess, ADataDirectoryThatCannotHoldSavesIsRefusedAtStart) {
    const auto dir = lootguard::test::FreshDirectory("bad-data-dir");
    const auto file = dir / "a-file";
    std::ofstream(file) << "not a folder";
    const struct {
        std::filesystem::path dataDir;
        const char* says;
    } cases[] = {{file, "is not a folder"}, {file / "saves", "cannot be created"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataDir.string());
        const auto errors = dir / "stderr.txt";
        lootguard::test::Child run({"--headless", "--seconds", "1", "--data-dir", c.dataDir.string()},
                                   errors);
        run.CloseInput();
        EXPECT_EQ(run.Wait(), 2);
        std::ifstream in(errors);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("--data-dir: the data directory '" + c.dataDir.string() + "' " + c.says),
                  std::string::npos)
            << text;
    }
    std::filesystem::remove_all(dir);
}

} // namespace
