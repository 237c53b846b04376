// The shipped start-up: the loading scene's controller starts its extensions one frame apart,
// the bar fills from their progress, and the battle is loaded once, with the controller and its
// extensions still there afterwards.
#include "support/BattleWorld.h"

#include "common/app/AppController.h"
#include "common/sound/SoundsManager.h"
#include "game/app/LoadingExtension.h"
#include "game/app/SettingsExtension.h"
#include "game/battle/Spawner.h"

#include "platform/audio/AudioDevice.h"
#include "platform/ui/Image.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::FloatEq;

namespace game::test {

class LoadingScene : public BattleWorld {
protected:
    LoadingScene() { platform::AudioDevice::SetDriver("dummy"); }
    ~LoadingScene() override { platform::AudioDevice::Close(); }
};

TEST_F(LoadingScene, ExtensionsStartInOrderTheBarFillsAndTheBattleLoadsOnce) {
    ASSERT_TRUE(world.LoadSceneNow("Loading").Ok());
    auto* controller = common::AppController::instance();
    ASSERT_NE(controller, nullptr);
    auto* loading = controller->GetExtension<LoadingExtension>();
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->loadingBarForeground.Get(), nullptr);
    EXPECT_FLOAT_EQ(loading->loadingBarForeground->GetFillAmount(), 0.0f);
    // The bar as each frame leaves it, while it is there.
    std::vector<float> fills;
    for (int frame = 0; frame < 20 && world.ActiveSceneName() == "Loading"; ++frame) {
        world.Step(1.0f / 60.0f);
        if (platform::Image* bar = loading->loadingBarForeground.Get())
            if (bar->GetFillAmount() > (fills.empty() ? 0.0f : fills.back()))
                fills.push_back(bar->GetFillAmount());
    }
    ASSERT_EQ(world.ActiveSceneName(), "Battle");
    // One step of the bar per extension, one frame apart, from the first (the loading extension
    // comes first in the scene); the frame that fills it loads the battle, which takes the bar
    // away with the loading scene.
    const float n = static_cast<float>(controller->ExtensionTypeNames().size());
    ASSERT_EQ(fills.size(), static_cast<std::size_t>(n) - 1);
    for (std::size_t i = 0; i < fills.size(); ++i)
        EXPECT_FLOAT_EQ(fills[i], static_cast<float>(i + 1) / n);
    // The controller and its extensions survived the load; the loading bar did not.
    EXPECT_EQ(common::AppController::instance(), controller);
    EXPECT_TRUE(controller->IsInitialized());
    EXPECT_NE(controller->GetExtension<common::SoundsManager>(), nullptr);
    ASSERT_NE(controller->GetExtension<SettingsExtension>(), nullptr);
    EXPECT_TRUE(controller->GetExtension<SettingsExtension>()->IsLoaded());
    EXPECT_TRUE(loading->loadingBarForeground.IsEmpty());
    Step(5);
    EXPECT_NE(Spawner::instance, nullptr);
    EXPECT_EQ(world.ActiveSceneName(), "Battle");
    // Progress reaching the end again (a late or repeated report) loads nothing more.
    controller->OnProgress.Invoke(1.0f);
    Step();
    EXPECT_NE(Spawner::instance, nullptr);
    EXPECT_EQ(log.Count(platform::LogLevel::WARNING) + log.Count(platform::LogLevel::ERROR), 0u)
        << log.Lines().back().text;
}

TEST_F(LoadingScene, PlayerSettingsAreKeptAcrossRunsAndApplied) {
    ASSERT_TRUE(world.LoadSceneNow("Loading").Ok());
    Step(10);
    auto* settings = common::AppController::instance()->GetExtension<SettingsExtension>();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->IsSoundOn());
    EXPECT_FALSE(platform::AudioDevice::MasterMuted());
    settings->SetSoundOn(false);
    settings->SetStartSpeed(4);
    settings->SetStartSpeed(3); // not a speed the window has: refused, 4 stays
    EXPECT_TRUE(platform::AudioDevice::MasterMuted());
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::WARNING, "starting speed 3 is not 1, 2 or 4; it is not kept"));

    // The next run: everything goes, the loading scene comes again.
    while (!world.Roots().empty())
        platform::DestroyImmediate(world.Roots().front().get());
    platform::AudioDevice::SetMasterMuted(false);
    ASSERT_TRUE(world.LoadSceneNow("Loading").Ok());
    auto* again = common::AppController::instance()->GetExtension<SettingsExtension>();
    std::vector<int> speeds;
    again->OnStartSpeed.Subscribe([&](int speed) { speeds.push_back(speed); });
    Step(10);
    EXPECT_FALSE(again->IsSoundOn());
    EXPECT_EQ(again->GetStartSpeed(), 4);
    EXPECT_THAT(speeds, ElementsAre(4));
    EXPECT_TRUE(platform::AudioDevice::MasterMuted());
    platform::AudioDevice::SetMasterMuted(false);
}

} // namespace game::test
