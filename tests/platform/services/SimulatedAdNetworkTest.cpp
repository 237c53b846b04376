#include "support/TestWorld.h"

#include "platform/core/Time.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/services/SponsorCard.h"
#include "platform/ui/Button.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

using namespace platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr float DT = 0.25f;

// Every event of the network as one line, in arrival order.
class SimulatedAdNetworkTest : public test::TestWorld {
protected:
    SimulatedAdNetworkTest() { Reset(); }
    // A new network in place of the current one, its events recorded from the start.
    void Reset() {
        // Destroying at once, before the list is cleared, means that nothing the old network might
        // still raise can end up among the new one's events.
        if (network != nullptr) DestroyImmediate(network->GetGameObject());
        events.clear();
        network = GameObject::Create("Ads")->AddComponent<SimulatedAdNetwork>();
        // Eight steps of DT, which the tests count on when they expect the reward.
        network->videoSeconds = 2.0f;
        network->onRewardedVideoAdOpened.Subscribe([this](AdShowId id) { Record("opened", id); });
        network->onRewardedVideoAdClosed.Subscribe([this](AdShowId id) { Record("closed", id); });
        network->onRewardedVideoAdRewarded.Subscribe(
            [this](AdShowId id, std::string placement) { Record("rewarded " + placement, id); });
        network->onRewardedVideoAdShowFailed.Subscribe(
            [this](AdShowId id, std::string why) { Record("failed " + why, id); });
        // A load has no show id, so these lines are recorded with 0.
        network->onInterstitialAdLoadFailed.Subscribe(
            [this](std::string why) { Record("load failed " + why, 0); });
        network->onInterstitialAdShowFailed.Subscribe(
            [this](AdShowId id, std::string why) { Record("interstitial failed " + why, id); });
        network->onInterstitialAdClosed.Subscribe([this](AdShowId id) { Record("interstitial closed", id); });
        // Init comes after the subscriptions so that no event can be missed. With the empty unit
        // list both rewarded videos and interstitials work, whereas a list that names units
        // enables just those.
        network->Init("0a1b2c3d", {});
    }
    void Record(const std::string& what, AdShowId id) { events.push_back(what + " #" + std::to_string(id)); }

    SimulatedAdNetwork* network = nullptr;
    std::vector<std::string> events;
};

TEST_F(SimulatedAdNetworkTest, ACardCountsDownEarnsItsRewardAndClosesOnItsButton) {
    const AdShowId id = network->ShowRewardedVideo("rewarded_1");
    EXPECT_THAT(events, IsEmpty()) << "nothing arrives inside the request";
    SponsorCard* card = network->Card();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->CountdownText(), "Reward in 2");
    // The countdown still has to run while the time scale is 0, so it cannot depend on scaled game
    // time.
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "the game stands still under the card";
    EXPECT_EQ(card->ButtonText(), "Skip");
    Step(1, DT);
    EXPECT_THAT(events, ElementsAre("opened #1"));
    // With the step above this makes 8 * 0.25 = 2 s, the whole countdown. The reward is given at
    // that moment, before the card is closed.
    Step(7, DT);
    EXPECT_THAT(events, ElementsAre("opened #1", "rewarded rewarded_1 #1"));
    EXPECT_EQ(card->CountdownText(), "Reward earned!");
    EXPECT_EQ(card->ButtonText(), "Close");
    EXPECT_TRUE(card->closeButton->Click());
    // The closed event arrives inside the click, with no frame in between, and the time scale is
    // back as well. The card itself is gone only after the next step.
    EXPECT_THAT(events, ElementsAre("opened #1", "rewarded rewarded_1 #1", "closed #1"));
    EXPECT_FALSE(network->IsShowing());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    Step(1, DT);
    EXPECT_TRUE(network->Card() == nullptr) << "the card is gone";
    EXPECT_EQ(id, 1u);
}

TEST_F(SimulatedAdNetworkTest, SkippingBeforeTheCountdownEndsEarnsNothing) {
    network->ShowRewardedVideo("rewarded_2");
    // Half a second into a countdown of two. The 20 steps after the click add 5 s, enough for a
    // countdown that was still running to pay out.
    Step(2, DT);
    ASSERT_TRUE(network->Card()->closeButton->Click());
    Step(20, DT);
    EXPECT_THAT(events, ElementsAre("opened #1", "closed #1"));
}

// Each outcome setting, with the cards clicked through whenever one shows.
TEST_F(SimulatedAdNetworkTest, EveryOutcomeReachesItsEvents) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*set)(SimulatedAdNetwork&);
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"unavailable",
         [](SimulatedAdNetwork& n) { n.rewardedVideoAvailable = false; },
         {"failed No video available. #1"}},
        {"load failure",
         [](SimulatedAdNetwork& n) { n.loadFails = true; },
         {"failed The ad failed to load. #1"}},
        {"play failure",
         [](SimulatedAdNetwork& n) { n.playFails = true; },
         {"opened #1", "failed The ad failed to play. #1"}},
        {"closed early",
         [](SimulatedAdNetwork& n) { n.closeBeforeReward = true; },
         {"opened #1", "closed #1"}},
        {"reward after close",
         [](SimulatedAdNetwork& n) { n.rewardAfterClose = true; },
         {"opened #1", "closed #1", "rewarded rewarded_3 #1"}},
        {"reward twice",
         [](SimulatedAdNetwork& n) { n.rewardEvents = 2; },
         {"opened #1", "rewarded rewarded_3 #1", "rewarded rewarded_3 #1", "closed #1"}},
    };
    // The same list is expected whether the outcome is played on a card or completed at once, so
    // code listening to the events need not know which mode is on.
    for (bool atOnce : {false, true}) {
        for (const Case& c : cases) {
            // A new network per case drops the previous case's settings and starts the show ids
            // again, which is why the expected lines all end in #1.
            Reset();
            network->completeAtOnce = atOnce;
            c.set(*network);
            network->ShowRewardedVideo("rewarded_3");
            for (int i = 0; i < 40; ++i) {
                Step(1, DT);
                // The card is looked up again after each step because it may appear or vanish in
                // between. Only a button reading "Close" is clicked: clicking "Skip" would end the
                // ad early and lose the reward that several cases expect.
                if (SponsorCard* card = network->Card(); card != nullptr && card->ButtonText() == "Close")
                    card->closeButton->Click();
            }
            EXPECT_EQ(events, c.expected) << c.name << (atOnce ? " (at once)" : " (card)");
            EXPECT_FALSE(network->IsShowing()) << c.name;
            EXPECT_TRUE(network->Card() == nullptr) << c.name;
        }
    }
}

TEST_F(SimulatedAdNetworkTest, ShowsFailWithoutInitialisationAndWhileAnotherShows) {
    network->ShowRewardedVideo("rewarded_1");
    network->ShowRewardedVideo("rewarded_2");
    Step(1, DT);
    // The refused request gets an id of its own, and its failure also waits for the next frame.
    // The first ad goes on undisturbed.
    EXPECT_THAT(events, ElementsAre("opened #1", "failed Another ad is already showing. #2"));

    auto* bare = GameObject::Create("Bare")->AddComponent<SimulatedAdNetwork>();
    // The key has the right length of eight, so it is the characters that are refused. The network
    // stays uninitialised, yet a later Init with a valid key succeeds on the same component.
    bare->Init("NOT-HEX!", {});
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::WARNING, "is not 8 lowercase hexadecimal characters"));
    EXPECT_FALSE(bare->IsRewardedVideoAvailable());
    bare->Init("0a1b2c3d", {AdUnit::INTERSTITIAL});
    EXPECT_FALSE(bare->IsInitialized(AdUnit::REWARDED_VIDEO));
    EXPECT_TRUE(bare->IsInitialized(AdUnit::INTERSTITIAL));
}

TEST_F(SimulatedAdNetworkTest, AnInterstitialLoadsOnTheNextFrameAndClosesAfterItsCountdown) {
    EXPECT_FALSE(network->IsInterstitialReady());
    network->LoadInterstitial();
    EXPECT_FALSE(network->IsInterstitialReady());
    Step(1, DT);
    ASSERT_TRUE(network->IsInterstitialReady());
    network->interstitialSeconds = 1.0f;
    network->ShowInterstitial("interstitial");
    EXPECT_FALSE(network->IsInterstitialReady()) << "a shown interstitial is used up";
    GameObject* button = network->Card()->closeButton->GetGameObject();
    EXPECT_FALSE(button->ActiveInHierarchy()) << "no close button during the countdown";
    // 1.25 s, one step more than the countdown of 1 s. Unlike a rewarded video, which offers
    // "Skip" from the start, this card has no active button until then.
    Step(5, DT);
    EXPECT_TRUE(button->ActiveInHierarchy());
    network->Card()->closeButton->Click();
    EXPECT_THAT(events, ElementsAre("interstitial closed #1"));

    network->interstitialAvailable = false;
    network->LoadInterstitial();
    network->ShowInterstitial("interstitial");
    Step(1, DT);
    // Both failures arrive on the one step, in the order of the calls. The failed show still uses
    // up an id, so it is #2 after the earlier #1.
    EXPECT_THAT(events, ElementsAre("interstitial closed #1", "load failed No interstitial is ready. #0",
                                    "interstitial failed No interstitial is ready. #2"));
}

} // namespace
