#pragma once
// The battle scene in a test world, with a fresh save directory and fresh data assets: the
// shipped one, or a small one from tests/data laid over the shipped content where the shipped
// balance and maps are not what a test is about.

#include "support/FixtureContent.h"
#include "support/TestWorld.h"

#include "game/battle/EnemyController.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Spawner.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Application.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PreferenceStore.h"

#include <filesystem>
#include <unistd.h>

namespace game::test {

class BattleWorld : public platform::test::TestWorld {
protected:
    // The small battle: two levels of two stages on maps of three waypoints, two merge slots
    // and a recycle bin, the first map with a slot locked until its second stage.
    static constexpr const char* SMALL_BATTLE = "small_battle";

    // `fixture`: a folder of tests/data laid over the shipped content, or null for the shipped.
    // A new game starts with the tutorial, which holds the first wave back; battles that are not
    // about it start from a save past it unless `tutorial` asks for the new game's.
    explicit BattleWorld(const char* fixture = nullptr, bool tutorial = false) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir =
            std::filesystem::temp_directory_path() / ("lootguard-battle-" + std::to_string(::getpid()) + "-" +
                                                      test->test_suite_name() + "-" + test->name());
        std::filesystem::remove_all(dataDir);
        platform::Application::SetDataDirectory(dataDir);
        platform::AssetDatabase::SetContentRoot(
            fixture != nullptr ? lootguard::test::MakeFixtureContent(dataDir / "content", fixture)
                               : std::filesystem::path(LOOTGUARD_CONTENT_DIR));
        platform::AssetDatabase::Clear(); // levels change at run time; every test starts clean
        EXPECT_TRUE(platform::AssetDatabase::InstallScenes(world).Ok());
        if (!tutorial) {
            platform::PlayerPrefs::Get().SetInt("tutorial_step", 18);
            EXPECT_TRUE(platform::PlayerPrefs::Get().Save().Ok());
        }
    }
    ~BattleWorld() override {
        while (!world.Roots().empty())
            platform::DestroyImmediate(world.Roots().front().get());
        platform::PlayerPrefs::Close();
        platform::AssetDatabase::Clear();
        std::filesystem::remove_all(dataDir);
    }

    void SaveProgress(int level, int stage) {
        auto& prefs = platform::PlayerPrefs::Get();
        prefs.SetInt("world_level", level);
        prefs.SetInt("level_stage", stage);
        ASSERT_TRUE(prefs.Save().Ok());
    }
    void LoadBattle() {
        auto loaded = world.LoadSceneNow("Battle");
        ASSERT_TRUE(loaded.Ok()) << loaded.ErrorText();
        Step(); // first frame: the managers start and the map loads
        ASSERT_NE(Spawner::instance, nullptr);
    }
    // Starts the given stage now, dropping the wave start the first frame scheduled.
    void StartStageNow(int stageIndex) {
        Spawner::instance->CancelInvoke("StartWave");
        Spawner::instance->currentStageIndex = stageIndex;
        Spawner::instance->StartWave();
    }
    std::vector<EnemyController*> Enemies() {
        std::vector<EnemyController*> out;
        for (platform::GameObject* o : world.FindAllWithTag("Enemy"))
            if (auto* c = o->GetComponent<EnemyController>()) out.push_back(c);
        return out;
    }
    void KillAll() {
        for (EnemyController* e : Enemies())
            e->TakeDamage(1e9f);
    }
    // Plays the current stage to its end by killing each enemy as it appears.
    void WinStage(float maxSeconds = 120) {
        int stage = Spawner::instance->currentStageIndex;
        int level = Spawner::instance->currentLevelIndex;
        for (float t = 0; t < maxSeconds; t += 0.1f) {
            world.StepSeconds(0.1f);
            KillAll();
            if (Spawner::instance->currentStageIndex != stage ||
                Spawner::instance->currentLevelIndex != level) {
                Step();
                return;
            }
        }
        ADD_FAILURE() << "stage " << stage << " was not won";
    }
    void StepUntil(double gameTime) {
        while (platform::Time::GameTimePrecise() + 1e-9 < gameTime)
            Step();
    }

    std::filesystem::path dataDir;
};

} // namespace game::test
