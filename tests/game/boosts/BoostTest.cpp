// The timed boosts on the shipped battle: charged an hour per video, counted down on the wall
// clock (while playing, while closed and while in the background), the bonus bar, the glow after
// a lost stage, and what each boost doubles.
#include "support/BoardWorld.h"

#include "game/AdManager.h"
#include "game/Constants.h"
#include "game/boosts/BoostPanel.h"
#include "game/boosts/DoubleDamageManager.h"
#include "game/boosts/DoubleGoldManager.h"
#include "game/economy/LoadGameManager.h"
#include "game/economy/SaveGameManager.h"
#include "platform/core/Clock.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/services/SponsorCard.h"
#include "platform/services/TweenService.h"

#include <chrono>

using namespace platform;
using namespace std::chrono_literals;

namespace game::test {
namespace {

class BoostTest : public BoardWorld {
protected:
    BoostTest() { Clock::SetFixed(Clock::UtcNow(), std::nullopt); }
    ~BoostTest() override { Clock::SetFixed(std::nullopt, std::nullopt); }

    static DoubleDamageManager& Damage() { return *DoubleDamageManager::instance; }
    static DoubleGoldManager& GoldBoost() { return *DoubleGoldManager::instance; }
    void Reopen() {
        ASSERT_TRUE(SaveGameManager::instance->SaveAllData());
        LoadQuietBattle();
    }
    void StartFromTheLoadingScene() {
        auto loaded = world.LoadSceneNow("Loading");
        ASSERT_TRUE(loaded.Ok()) << loaded.ErrorText();
        for (int i = 0; i < 120 && world.ActiveSceneName() != "Battle"; ++i)
            Step();
        ASSERT_EQ(world.ActiveSceneName(), "Battle");
        Step();
        ASSERT_NE(SimulatedAdNetwork::instance, nullptr);
    }
};

TEST_F(BoostTest, AVideoAddsAnHourAndAStepOfTheBonusBar) {
    LoadQuietBattle();
    ASSERT_NE(DoubleDamageManager::instance, nullptr);
    ASSERT_NE(DoubleGoldManager::instance, nullptr);
    Damage().timeRemaining = 10;
    Damage().ChargeTime();
    EXPECT_DOUBLE_EQ(Damage().timeRemaining, 3610);
    Step();
    EXPECT_EQ(Damage().timerText->text, "01:00:09");
    EXPECT_EQ(Damage().gameTimerText->text, "01:00:09");
    EXPECT_EQ(Damage().adRewardProgressText->text, "1/5");
    EXPECT_FLOAT_EQ(Damage().adRewardBarFill->fillAmount, 0.2f);
    EXPECT_FALSE(Damage().adRewardButton->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(DoubleDamageManager::IsActive());
    EXPECT_FALSE(DoubleGoldManager::IsActive()) << "the twins keep their own time";

    // More than a day of stacked videos reads with its days.
    Damage().timeRemaining = 25 * 3600 + 0.5;
    Step();
    EXPECT_EQ(Damage().timerText->text, "1.01:00:00");
}

TEST_F(BoostTest, AFullBarPaysItsBonusOnce) {
    LoadQuietBattle();
    const int gems = Wallet().GetPremiumCurrency();
    for (int i = 0; i < 6; ++i)
        GoldBoost().ChargeTime();
    EXPECT_EQ(GoldBoost().adRewardProgress, 5) << "the bar stops at its maximum";
    EXPECT_DOUBLE_EQ(GoldBoost().timeRemaining, 6 * 3600) << "the time does not";
    EXPECT_TRUE(GoldBoost().adRewardButton->GetGameObject()->ActiveSelf());
    EXPECT_EQ(GoldBoost().adRewardProgressText->text, "5/5");
    GameObject::Find("Canvas/Boosts")->GetComponent<BoostPanel>()->Show();
    EXPECT_TRUE(GoldBoost().adRewardButton->Click());
    EXPECT_EQ(Wallet().GetPremiumCurrency(), gems + 10);
    EXPECT_EQ(GoldBoost().adRewardProgressText->text, "0/5");
    EXPECT_FALSE(GoldBoost().adRewardButton->GetGameObject()->ActiveSelf());
    GoldBoost().ClaimAdRewardBonus(); // a second click that arrives before the button went away
    EXPECT_EQ(Wallet().GetPremiumCurrency(), gems + 10);

    // A bar of no videos is never full, whatever the progress.
    GoldBoost().adRewardMaxProgress = 0;
    GoldBoost().adRewardProgress = 3;
    GoldBoost().UpdateAdRewardProgress();
    EXPECT_FLOAT_EQ(GoldBoost().adRewardBarFill->fillAmount, 0.0f);
    EXPECT_FALSE(GoldBoost().adRewardButton->GetGameObject()->ActiveSelf());
    GoldBoost().ClaimAdRewardBonus();
    EXPECT_EQ(Wallet().GetPremiumCurrency(), gems + 10);
}

// Saved with 359.9 s left (kept as 359) and reopened later: the offline time is gone; a clock set
// back gives nothing back, and a timer saved beyond any sane length is read at the limit.
TEST_F(BoostTest, TheCountdownRunsWhileTheGameIsClosed) {
    struct Case {
        std::chrono::seconds away;
        double left;
    };
    for (const Case c : {Case{60s, 299}, Case{400s, 0}, Case{-3600s, 359}}) {
        LoadQuietBattle();
        Damage().timeRemaining = 359.9;
        GoldBoost().timeRemaining = 359.9;
        ASSERT_TRUE(SaveGameManager::instance->SaveAllData());
        EXPECT_EQ(PlayerPrefs::Get().GetString(Constants::DOUBLE_DAMAGE_REMAINING_SECS, ""), "359");
        Clock::SetFixed(Clock::UtcNow() + c.away, std::nullopt);
        LoadQuietBattle();
        // Less the first frame's time.
        EXPECT_NEAR(Damage().timeRemaining, c.left, 0.02) << c.away.count() << " s away";
        EXPECT_NEAR(GoldBoost().timeRemaining, c.left, 0.02) << c.away.count() << " s away";
        EXPECT_EQ(DoubleDamageManager::IsActive(), c.left > 0);
    }
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::INFO, "| 359 | $0")) << "the double-damage restore line";
}

TEST_F(BoostTest, TheCountdownRunsOnWallTimeInTheBackgroundAndUnderFastForward) {
    LoadQuietBattle();
    Damage().timeRemaining = 1000;
    GoldBoost().timeRemaining = 1000;
    Time::SetTimeScale(4.0f);
    Step(60);
    Time::SetTimeScale(1.0f);
    EXPECT_NEAR(Damage().timeRemaining, 999, 1e-3) << "one real second, whatever the time scale";

    // Days of stacked videos still lose exactly a frame's time per frame.
    Damage().timeRemaining = 6 * 86400.0;
    Step();
    EXPECT_NEAR(Damage().timeRemaining, 6 * 86400.0 - 1.0 / 60.0, 1e-6);
    Damage().timeRemaining = 999;
    GoldBoost().timeRemaining = 999;

    world.SetApplicationPaused(true);
    Clock::SetFixed(Clock::UtcNow() + 100s, std::nullopt);
    world.SetApplicationPaused(false);
    EXPECT_NEAR(Damage().timeRemaining, 899, 1e-3);
    EXPECT_NEAR(GoldBoost().timeRemaining, 899, 1e-3);
    EXPECT_NEAR(static_cast<double>(LoadGameManager::GetDoubleGoldRemainingTime()), 899, 1)
        << "the resume save keeps the time away";
}

TEST_F(BoostTest, DoubleGoldDoublesTheGoldOfAKill) {
    LoadQuietBattle();
    for (const bool boosted : {false, true}) {
        GoldBoost().timeRemaining = boosted ? 60 : 0;
        EnemyController* enemy = PlaceEnemy(MapSlot(100)->GetTransform()->GetPosition(), 0, 1);
        enemy->SetGoldReward(5);
        ++Spawner::enemiesAlive;
        const int before = Wallet().GetGold();
        enemy->TakeDamage(10);
        Step();
        EXPECT_EQ(Wallet().GetGold() - before, boosted ? 10 : 5);
    }
}

TEST_F(BoostTest, ALostStageMakesOnlyTheIdleBoostGlow) {
    LoadQuietBattle();
    Damage().timeRemaining = 600;
    GameObject* other = GameObject::Create("Other");
    const TweenId foreign = TweenService::ScaleTo(other, {{"x", 2.0f}, {"time", 60.0f}});
    Spawner::instance->onStageLost.Invoke();
    GameObject* glow = GoldBoost().buttonGlow.Get();
    EXPECT_TRUE(GoldBoost().IsGlowing());
    EXPECT_FALSE(Damage().IsGlowing());
    EXPECT_EQ(TweenService::Count(glow), 1u);
    Step(60);
    EXPECT_GT(glow->GetTransform()->GetLocalScale().x, 1.1f);
    Spawner::instance->onStageLost.Invoke(); // a second loss while it glows starts it over
    EXPECT_EQ(TweenService::Count(glow), 1u);
    world.StepSeconds(11.8f);
    EXPECT_FALSE(GoldBoost().IsGlowing());
    EXPECT_EQ(TweenService::Count(glow), 0u);
    EXPECT_FLOAT_EQ(glow->GetTransform()->GetLocalScale().x, 1.0f);
    EXPECT_TRUE(TweenService::IsRunning(foreign)) << "other tweens run on";
}

TEST_F(BoostTest, TheBoostButtonsOpenThePanelHiddenByItsCanvasGroup) {
    LoadQuietBattle();
    GameObject* boosts = GameObject::Find("Canvas/Boosts");
    ASSERT_NE(boosts, nullptr);
    BoostPanel* panel = boosts->GetComponent<BoostPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FALSE(GoldBoost().chargeButton->IsInteractable()) << "a hidden panel takes no taps";
    EXPECT_TRUE(panel->openButtons[1]->Click());
    EXPECT_TRUE(panel->IsShown());
    EXPECT_TRUE(GoldBoost().chargeButton->IsInteractable());
    EXPECT_TRUE(panel->closeButton->Click());
    EXPECT_FALSE(panel->IsShown());
    EXPECT_TRUE(boosts->ActiveInHierarchy());
}

// Through the simulated ad network of the desktop: a watched video charges once, a second tap
// while it plays asks for nothing, a failure says so and changes nothing.
TEST_F(BoostTest, AVideoChargesOnceAndAFailureChangesNothing) {
    StartFromTheLoadingScene();
    SimulatedAdNetwork& network = *SimulatedAdNetwork::instance;
    GoldBoost().RunChargeDoubleGoldAd();
    ASSERT_NE(network.Card(), nullptr);
    EXPECT_TRUE(GoldBoost().IsWaitingForVideo());
    GoldBoost().RunChargeDoubleGoldAd();
    Step(static_cast<int>(network.videoSeconds * 60) + 2);
    EXPECT_GT(GoldBoost().timeRemaining, 3599) << "one hour, once";
    EXPECT_LE(GoldBoost().timeRemaining, 3600);
    EXPECT_EQ(GoldBoost().adRewardProgress, 1);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::INFO, "rewarded_2: a video is already showing"));
    network.Card()->closeButton->Click();
    Step();
    EXPECT_FALSE(GoldBoost().IsWaitingForVideo());

    // Closed before the reward: no reward, and the button works again.
    network.closeBeforeReward = true;
    Damage().RunChargeDoubleDamageAd();
    Step(static_cast<int>(network.videoSeconds * 60) + 2);
    EXPECT_FALSE(Damage().IsWaitingForVideo());
    EXPECT_DOUBLE_EQ(Damage().timeRemaining, 0);

    network.closeBeforeReward = false;
    network.rewardedVideoAvailable = false;
    Damage().RunChargeDoubleDamageAd();
    Step(2);
    EXPECT_DOUBLE_EQ(Damage().timeRemaining, 0);
    EXPECT_EQ(Damage().adRewardProgress, 0);
    EXPECT_TRUE(log.Contains(LogLevel::INFO, "Double damage ad failed No video available."));
    GameObject* notice = GameObject::Find("Canvas/FloatingText");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetComponent<Text>()->text, "No video ad available.");
}

} // namespace
} // namespace game::test
