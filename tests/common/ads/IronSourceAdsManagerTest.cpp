/*
 * Checks that an ad request ends in at most one callback and that a reward reaches the request it
 * belongs to. Most tests run the manager on a simulated network, stepping time and clicking the
 * card as a player would; one swaps in QuietNetwork and raises the events itself. Request records
 * the callbacks as strings in `calls`, so a test compares the whole ordered list, and a surplus
 * callback fails it just as a missing one does.
 */
#include "support/TestWorld.h"

#include "common/ads/IronSourceAdsManager.h"

#include "platform/core/Application.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/services/SponsorCard.h"
#include "platform/ui/Button.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace platform;
using common::IronSourceAdsManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A quarter is exact in binary, so four steps add up to exactly 1.0 with no rounding drift near a
// time limit.
constexpr float DT = 0.25f;

// A network that only answers with show ids: the test raises its events by hand.
class QuietNetwork : public AdNetwork {
public:
    void Init(const std::string&, const std::vector<AdUnit>&) override {}
    void SetUserId(const std::string&) override {}
    void ValidateIntegration() override {}
    void SetAdaptersDebug(bool) override {}
    void OnApplicationPause(bool) override {}
    bool IsRewardedVideoAvailable() const override { return true; }
    // A fresh id for each show, counted from 1. The test reads lastId to address its events to the
    // latest show.
    AdShowId ShowRewardedVideo(const std::string&) override { return ++lastId; }
    bool IsInterstitialReady() const override { return false; }
    void LoadInterstitial() override {}
    AdShowId ShowInterstitial(const std::string&) override { return ++lastId; }
    void LoadBanner(BannerPosition, const std::string&) override {}
    AdShowId lastId = 0;
};

// The ads extension on the simulated network, with every callback it hands out recorded.
class IronSourceAdsManagerTest : public test::TestWorld {
protected:
    IronSourceAdsManagerTest() {
        // The process id keeps test processes that run side by side out of each other's data.
        // Tests within one process share the path, so the destructor clears it after each.
        dataDir = std::filesystem::temp_directory_path() / ("lootguard-ads-" + std::to_string(::getpid()));
        Application::SetDataDirectory(dataDir);
        GameObject* holder = GameObject::Create("Ads");
        network = holder->AddComponent<SimulatedAdNetwork>();
        network->videoSeconds = 1.0f;
        ads = holder->AddComponent<IronSourceAdsManager>();
        ads->AppKey = "0a1b2c3d";
        bool completed = false;
        // The lambda writes to a local variable, so initialisation has to complete before the
        // constructor returns; the expectation below checks that it did.
        ads->Initialize([&] { completed = true; },
                        [](const std::string&) { ADD_FAILURE() << "never fails"; });
        EXPECT_TRUE(completed);
    }
    ~IronSourceAdsManagerTest() override { std::filesystem::remove_all(dataDir); }

    // Asks for a video whose callbacks write "<name> rewarded" or "<name> failed: <why>".
    void Request(const std::string& name, const std::string& placement = "rewarded_1") {
        ads->ShowRewardedVideo(
            placement, [this, name] { calls.push_back(name + " rewarded"); },
            [this, name](const std::string& why) { calls.push_back(name + " failed: " + why); });
    }
    // Lets the video play, pressing the card's close button once the reward is earned.
    void Watch(int frames = 20) {
        // The default of 20 frames at DT is 5 seconds, well beyond the 1 or 2 seconds the videos
        // here are set to. The card is fetched anew each frame because it may be absent, as when
        // the ad completes at once.
        for (int i = 0; i < frames; ++i) {
            Step(1, DT);
            if (SponsorCard* card = network->Card(); card != nullptr && card->ButtonText() == "Close")
                card->closeButton->Click();
        }
    }

    std::filesystem::path dataDir;
    SimulatedAdNetwork* network = nullptr;
    IronSourceAdsManager* ads = nullptr;
    std::vector<std::string> calls;
};

TEST_F(IronSourceAdsManagerTest, InitialisesTheNetworkWithTheKeyAndTheDeviceId) {
    EXPECT_EQ(network->AppKey(), "0a1b2c3d");
    EXPECT_TRUE(network->IsInitialized(AdUnit::REWARDED_VIDEO));
    EXPECT_TRUE(network->IsInitialized(AdUnit::INTERSTITIAL));
    // Only the length of the device id is checked, not its value.
    EXPECT_EQ(network->UserId().size(), 32u);
    EXPECT_TRUE(network->AdaptersDebug());
    EXPECT_TRUE(log.Contains(LogLevel::INFO, "IronSource initialized IronSourceAdsManager"));
}

// Each outcome the network can be set to, with a card on the screen and completed at once: the
// request ends in at most one callback, and a reward is granted once whatever the network sends.
TEST_F(IronSourceAdsManagerTest, EveryOutcomeEndsInAtMostOneCallback) {
    // `set` is a plain function pointer, which works because the lambdas in the table capture
    // nothing.
    struct Case {
        const char* name;
        void (*set)(SimulatedAdNetwork&);
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"watched", [](SimulatedAdNetwork&) {}, {"video rewarded"}},
        {"no video",
         [](SimulatedAdNetwork& n) { n.rewardedVideoAvailable = false; },
         {"video failed: No video available."}},
        {"load failure",
         [](SimulatedAdNetwork& n) { n.loadFails = true; },
         {"video failed: The ad failed to load."}},
        {"play failure",
         [](SimulatedAdNetwork& n) { n.playFails = true; },
         {"video failed: The ad failed to play."}},
        {"closed before the reward", [](SimulatedAdNetwork& n) { n.closeBeforeReward = true; }, {}},
        {"reward after the close",
         [](SimulatedAdNetwork& n) { n.rewardAfterClose = true; },
         {"video rewarded"}},
        {"reward three times", [](SimulatedAdNetwork& n) { n.rewardEvents = 3; }, {"video rewarded"}},
        {"reward twice after the close",
         [](SimulatedAdNetwork& n) {
             n.rewardAfterClose = true;
             n.rewardEvents = 2;
         },
         {"video rewarded"}},
    };
    for (bool atOnce : {false, true}) {
        for (const Case& c : cases) {
            // The network is shared by all rows, so every switch goes back to its default before
            // the row changes its own. Without this a failure set by one row would leak into the
            // next.
            network->rewardedVideoAvailable = true;
            network->loadFails = false;
            network->playFails = false;
            network->closeBeforeReward = false;
            network->rewardAfterClose = false;
            network->rewardEvents = 1;
            network->completeAtOnce = atOnce;
            c.set(*network);
            calls.clear();
            Request("video");
            Watch();
            EXPECT_EQ(calls, c.expected) << c.name << (atOnce ? " (at once)" : " (card)");
            // A show left open here would also spoil the next row, whose request would be refused
            // because another ad is showing.
            EXPECT_FALSE(network->IsShowing()) << c.name;
        }
    }
}

// Whatever events arrive for the adapter's own show, in any order and number.
TEST_F(IronSourceAdsManagerTest, AShownVideoGrantsItsRewardAtMostOnceForAnyEventSequence) {
    enum Ev { OPENED, CLOSED, REWARDED, FAILED };
    struct Case {
        std::vector<Ev> events;
        std::vector<std::string> expected;
    };
    // The rows fix what ends a request. A close does not: a reward or a failure that comes after
    // it still counts. The first reward or failure does, so {REWARDED, FAILED, REWARDED} gives one
    // reward and {FAILED, REWARDED, FAILED} one failure.
    const std::vector<Case> cases = {
        {{OPENED, REWARDED, REWARDED, CLOSED}, {"v rewarded"}},
        {{OPENED, CLOSED, REWARDED, REWARDED}, {"v rewarded"}},
        {{OPENED, CLOSED}, {}},
        {{OPENED, CLOSED, CLOSED, FAILED}, {"v failed: broken"}},
        {{REWARDED, FAILED, REWARDED}, {"v rewarded"}},
        {{FAILED, REWARDED, FAILED}, {"v failed: broken"}},
    };
    QuietNetwork quiet;
    AdNetwork::Install(&quiet);
    for (const Case& c : cases) {
        calls.clear();
        Request("v");
        // Read after Request, which has to have started the show by then for the id to be this
        // row's.
        const AdShowId id = quiet.lastId;
        for (Ev e : c.events) {
            if (e == OPENED) quiet.onRewardedVideoAdOpened.Invoke(id);
            if (e == CLOSED) quiet.onRewardedVideoAdClosed.Invoke(id);
            if (e == REWARDED) quiet.onRewardedVideoAdRewarded.Invoke(id, "rewarded_1");
            if (e == FAILED) quiet.onRewardedVideoAdShowFailed.Invoke(id, "broken");
        }
        // A reward for another placement or another show is never this request's.
        quiet.onRewardedVideoAdRewarded.Invoke(id, "rewarded_2");
        // These stray rewards matter most in the {OPENED, CLOSED} row, where the request could
        // still be granted its reward and the expected list is empty.
        quiet.onRewardedVideoAdRewarded.Invoke(id + 100, "rewarded_1");
        EXPECT_EQ(calls, c.expected) << ::testing::PrintToString(c.events);
    }
    // `quiet` lives on this stack frame, while the manager and the installed network pointer
    // outlast it. The manager is disposed and the fixture's network put back before it goes.
    ads->Dispose();
    AdNetwork::Install(network);
}

// Video A plays; request B comes before A has ended. A's reward is A's, B's outcome is B's.
TEST_F(IronSourceAdsManagerTest, ALateRewardOfAnEarlierVideoGoesToItsOwnRequest) {
    // Long enough that A is still playing after the two steps below, which make 0.5 seconds.
    network->videoSeconds = 2.0f;
    Request("A", "rewarded_1");
    Step(2, DT); // A is on the screen
    Request("B", "rewarded_2");
    EXPECT_EQ(ads->EarlierVideoAdapterCount(), 1u) << "A's adapter waits for A's video";
    Watch();
    // B comes first because it is refused while A plays; A's reward follows once its video has
    // run.
    EXPECT_THAT(calls, ElementsAre("B failed: Another ad is already showing.", "A rewarded"));

    // The network repeats A's reward long after: nobody is granted anything.
    network->onRewardedVideoAdRewarded.Invoke(1, "rewarded_1");
    Request("C", "rewarded_3");
    EXPECT_EQ(ads->EarlierVideoAdapterCount(), 0u) << "ended videos leave nothing behind";
    // The same stale event once more, now with C's request open. The list below must still hold
    // one entry each for A and C.
    network->onRewardedVideoAdRewarded.Invoke(1, "rewarded_1");
    Watch();
    EXPECT_THAT(calls, ElementsAre("B failed: Another ad is already showing.", "A rewarded", "C rewarded"));
}

TEST_F(IronSourceAdsManagerTest, ASuccessCallbackMayAskForTheNextVideo) {
    network->completeAtOnce = true;
    int rewards = 0;
    // A named std::function, so that the lambda can capture itself by reference. It must outlive
    // every callback, which is why the steps are run inside this scope.
    std::function<void()> again = [&] {
        // The first two rewards each ask for another video from inside the success callback, and
        // the third stops the chain. The failure callback is null throughout.
        if (++rewards < 3) ads->ShowRewardedVideo("rewarded_1", again, nullptr);
    };
    ads->ShowRewardedVideo("rewarded_1", again, nullptr);
    Step(5, DT);
    EXPECT_EQ(rewards, 3);
}

TEST_F(IronSourceAdsManagerTest, InterstitialNotReadyFailsAndStartsALoadThenShowsAndCloses) {
    std::vector<std::string> got;
    auto closed = [&] { got.push_back("closed"); };
    auto failed = [&](const std::string& why) { got.push_back(why); };
    ads->ShowInterstitial("interstitial", closed, failed);
    EXPECT_THAT(got, ElementsAre("Interstitial ad is not ready yet."));
    Step(1, DT);
    EXPECT_TRUE(ads->IsInterstitialReady()) << "the failed request started a load";
    // Half a second is over within the four steps below, which make one second.
    network->interstitialSeconds = 0.5f;
    ads->ShowInterstitial("interstitial", closed, failed);
    Step(4, DT);
    // An assertion rather than an expectation, because the next line dereferences the card.
    ASSERT_NE(network->Card(), nullptr);
    network->Card()->closeButton->Click();
    // The network reports the same close again; "closed" must still appear only once.
    network->onInterstitialAdClosed.Invoke(network->LastShowId()); // a repeated close
    EXPECT_THAT(got, ElementsAre("Interstitial ad is not ready yet.", "closed"));
}

TEST_F(IronSourceAdsManagerTest, WithoutANetworkEveryRequestFails) {
    DestroyImmediate(network);
    // The fixture's pointer would otherwise dangle after the destruction.
    network = nullptr;
    Request("v");
    // The request fails before any step is taken, so the callback has to come from within the call
    // itself.
    EXPECT_THAT(calls, ElementsAre("v failed: no ad network"));
    EXPECT_FALSE(ads->IsRewardedVideoAvailable());
}

} // namespace
