// Rewarded videos as the game asks for them: through the ads extension that the loading scene
// brings along, or, in a battle started on its own, without one.
#include "support/BattleWorld.h"

#include "game/AdManager.h"
#include "game/Constants.h"

#include "common/ads/IronSourceAdsManager.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/services/SponsorCard.h"
#include "platform/ui/Button.h"

#include <gmock/gmock.h>

namespace game::test {
namespace {

using ::testing::ElementsAre;

class AdManagerTest : public BattleWorld {
protected:
    // Steps until the loading scene has switched to the battle, for at most 120 frames, so a stuck
    // load fails instead of hanging. A failed ASSERT here returns from this helper only, not from
    // the calling test.
    void StartFromTheLoadingScene() {
        auto loaded = world.LoadSceneNow("Loading");
        ASSERT_TRUE(loaded.Ok()) << loaded.ErrorText();
        for (int i = 0; i < 120 && world.ActiveSceneName() != "Battle"; ++i)
            Step();
        ASSERT_EQ(world.ActiveSceneName(), "Battle");
        Step(); // the battle's first frame
        ASSERT_NE(AdManager::instance, nullptr);
    }
    // Both outcomes go into one list, so a second grant or a grant after a failure would show up.
    // The callbacks keep the placement pointer and may run in a later Step, so the text must
    // outlive the call, as a constant does.
    void Run(const char* placement) {
        AdManager::instance->RunAdWithPlacementId(
            placement, [this, placement] { calls.push_back(std::string(placement) + " granted"); },
            [this, placement](const std::string& why) {
                calls.push_back(std::string(placement) + " failed: " + why);
            });
    }
    std::vector<std::string> calls;
};

TEST_F(AdManagerTest, AVideoWatchedOnTheSponsorCardGrantsItsPlacementOnce) {
    StartFromTheLoadingScene();
    auto* network = platform::SimulatedAdNetwork::instance;
    ASSERT_NE(network, nullptr);
    ASSERT_TRUE(AdManager::instance->ironSourceAdManager) << "found the extension that survived the load";
    EXPECT_TRUE(network->IsInitialized(platform::AdUnit::REWARDED_VIDEO));
    // The network reports the reward twice for one video, yet a single grant is expected.
    network->rewardEvents = 2;
    Run(Constants::PLACEMENT_ID_FOR_DOUBLE_GOLD);
    ASSERT_NE(network->Card(), nullptr);
    EXPECT_EQ(network->ShowingPlacement(), "rewarded_2");
    // Runs the whole video at 60 frames a second with two frames to spare; a 5-second video would
    // take 302 steps.
    Step(static_cast<int>(network->videoSeconds * 60) + 2);
    EXPECT_THAT(calls, ElementsAre("rewarded_2 granted"));
    network->Card()->closeButton->Click();

    // The list must stay as it was after this video: the unchanged single entry shows that neither
    // callback ran.
    network->closeBeforeReward = true;
    Run(Constants::PLACEMENT_ID_FOR_FREE_CHEST);
    Step(static_cast<int>(network->videoSeconds * 60) + 2);
    EXPECT_THAT(calls, ElementsAre("rewarded_2 granted")) << "closed early: neither callback";

    network->closeBeforeReward = false;
    network->rewardedVideoAvailable = false;
    Run(Constants::PLACEMENT_ID_FOR_DOUBLE_DAMAGE);
    Step();
    EXPECT_THAT(calls, ElementsAre("rewarded_2 granted", "rewarded_1 failed: No video available."));
}

TEST_F(AdManagerTest, WithoutTheAdsExtensionARequestFailsAsAdsUnavailable) {
    // Goes straight to the battle, so no ads extension was brought along from the loading scene.
    LoadBattle();
    ASSERT_FALSE(AdManager::instance->ironSourceAdManager);
    Run(Constants::PLACEMENT_ID_FOR_DOUBLE_DAMAGE);
    EXPECT_THAT(calls, ElementsAre("rewarded_1 failed: ads unavailable"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::WARNING, "rewarded video rewarded_1: ads unavailable"));
}

} // namespace
} // namespace game::test
