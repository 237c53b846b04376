// The bot playing the shipped game headless, the way `make run` shows it without a display: it
// wins the whole first level, reports every stage in one line, and replays exactly from a seed,
// into the one known saved game.

#include "support/AutomationSession.h"

#include "game/Constants.h"
#include "platform/store/PreferenceStore.h"

#include <cstdint>
#include <cstdio>
#include <fmt/format.h>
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

// The saved game a fixed-seed bot run ends in, the instant of the save aside: every key with its
// type and value, sorted by key.
// `scene` empty: the game's own start, through the loading scene.
std::map<std::string, std::string> PlayAndReadSave(const std::string& name, int seed, int seconds,
                                                   const std::string& scene = "") {
    const auto dir = lootguard::test::FreshDirectory(name);
    {
        std::vector<std::string> args{
            "--headless",         "--bot",      "--seconds", std::to_string(seconds), "--seed",
            std::to_string(seed), "--data-dir", dir.string()};
        if (!scene.empty()) args.insert(args.end(), {"--scene", scene});
        lootguard::test::Child run(args, dir / "stderr.txt");
        while (run.ReadLine()) {
        }
        EXPECT_EQ(run.Wait(), 0);
    }
    std::map<std::string, std::string> saved;
    platform::PreferenceStore store(dir / "prefs.db");
    for (const std::string& key : store.Keys()) {
        if (key == game::Constants::SAVE_TIME) continue;
        // A stored value reads the same under any default; the other types read the default.
        if (store.GetInt(key, 0) == store.GetInt(key, 1))
            saved[key] = "int " + std::to_string(store.GetInt(key));
        else if (store.GetFloat(key, 0.0f) == store.GetFloat(key, 1.0f))
            saved[key] = fmt::format("float {:a}", store.GetFloat(key));
        else
            saved[key] = "text " + store.GetString(key);
    }
    std::filesystem::remove_all(dir);
    return saved;
}

// FNV-1a over "key=value" lines: the same on every run and machine.
std::uint64_t HashOf(const std::map<std::string, std::string>& saved) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const auto& [key, value] : saved)
        for (const std::string& part : {key, std::string("="), value, std::string("\n")})
            for (unsigned char c : part) {
                hash ^= c;
                hash *= 1099511628211ull;
            }
    return hash;
}

// Two runs with one seed end in the same saved game.
TEST(Bot, AFixedSeedReplaysTheSameGame) {
    const auto first = PlayAndReadSave("replay-1", 11, 200);
    const auto second = PlayAndReadSave("replay-2", 11, 200);
    EXPECT_GT(first.size(), 50u);
    EXPECT_EQ(first, second);
    // The new game began with the tutorial; the bot followed it to the end and played on.
    EXPECT_EQ(first.at("tutorial_step"), "int 18");
    EXPECT_NE(first.at("level_stage"), "int 0");
}

// The saved game of seed 11 after 200 s of battle, as a hash. It moves with every deliberate
// change to what the game does (rules, balance, the content the bot meets) and with nothing else:
// when such a change moves it, the failing test prints the new value to put here in the same
// commit. The battle is started directly, so that start-up (how many extensions the loading scene
// runs, one frame each) does not move it; the replay test above covers the whole start. A new game
// begins with the tutorial, which the bot follows before the first wave comes; the bot also
// selects and levels up the cards it finds.
constexpr std::uint64_t GOLDEN_SAVED_GAME = 0xdc8a0f14bd8a3c82ull;

TEST(Bot, AFixedSeedEndsInTheGoldenSavedGame) {
    const auto saved = PlayAndReadSave("golden", 11, 200, "Battle");
    std::string listing;
    for (const auto& [key, value] : saved)
        listing += "  " + key + " = " + value + "\n";
    EXPECT_EQ(HashOf(saved), GOLDEN_SAVED_GAME)
        << fmt::format("The fixed-seed game ended in another saved game, hash {:#x}.\n"
                       "If gameplay changed on purpose (rules, balance, content), set GOLDEN_SAVED_GAME in "
                       "tests/game/bot/BotTest.cpp to {:#x} in the same commit. If not, this is a "
                       "regression: the game no longer plays the same from the same seed.\n"
                       "The saved game:\n{}",
                       HashOf(saved), HashOf(saved), listing);
}

} // namespace
