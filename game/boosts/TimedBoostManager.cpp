/*
 * Carries a boost from its saved state through charging to expiry. Start restores the bonus
 * progress and the time left, Update counts down, and a rewarded video leads from
 * RequestChargeVideo to ChargeTime, which adds an hour and one step on the bonus bar. The ad
 * callbacks and the video-closed event share waitingForVideo and the request serial, so one
 * request is answered at most once. The glow after a lost stage runs as a routine beside all this.
 */
#include "game/boosts/TimedBoostManager.h"

#include "game/AdManager.h"
#include "game/battle/FloatingNotificationTextBehaviour.h"
#include "game/battle/Spawner.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/LoadGameManager.h"
#include "game/economy/MyUtils.h"
#include "game/economy/SavedTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/services/AdNetwork.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fmt/format.h>

using namespace platform;

namespace game {

void TimedBoostManager::Start() {
    // Progress comes before the time because the damage twin logs it while restoring.
    SetupAdRewardProgress();
    RestoreTimeRemaining();
    if (IsBoostActive()) UpdateTimer();
    if (Spawner* spawner = Spawner::instance)
        stageLostToken = spawner->onStageLost.Subscribe(this, [this] { LightUpButton(); });
    if (Button* button = chargeButton.Get())
        chargeToken = button->onClick.Subscribe(this, [this] { RequestChargeVideo(); });
    if (Button* button = adRewardButton.Get())
        claimToken = button->onClick.Subscribe(this, [this] { ClaimAdRewardBonus(); });
}

void TimedBoostManager::OnDestroy() {
    // A zero token marks a subscription that was never made, since Start skips a missing spawner
    // or button.
    if (Spawner* spawner = Spawner::instance; spawner != nullptr && stageLostToken != 0)
        spawner->onStageLost.Unsubscribe(stageLostToken);
    if (Button* button = chargeButton.Get(); button != nullptr && chargeToken != 0)
        button->onClick.Unsubscribe(chargeToken);
    if (Button* button = adRewardButton.Get(); button != nullptr && claimToken != 0)
        button->onClick.Unsubscribe(claimToken);
    StopWatchingForVideoEnd();
    StopGlow();
}

void TimedBoostManager::Update() {
    if (timeRemaining > 0.0) {
        timeRemaining -= Time::UnscaledDeltaTime();
        UpdateTimer();
    } else {
        // The last step can overshoot: 0.010 s left minus a 0.016 s frame gives -0.006, which the
        // next frame settles at 0.
        timeRemaining = 0.0;
    }
}

std::string TimedBoostManager::GetRemainingTimeAsString() const {
    // Fractions are cut, not rounded: 59.9 gives "59", and a negative rest gives "0".
    return std::to_string(static_cast<std::int64_t>(std::trunc(std::max(timeRemaining, 0.0))));
}

double TimedBoostManager::RestoredTimeRemaining() const {
    return static_cast<double>(
        SavedTime::RemainingAfterOffline(SavedRemainingSeconds(), LoadGameManager::GetSavedTime()));
}

void TimedBoostManager::UpdateTimer() {
    // The labels change once a second; writing them every frame would build a text per frame.
    const auto whole = static_cast<std::int64_t>(std::max(timeRemaining, 0.0));
    // From 3599.9 down to 3599.0 the whole part stays 3599 and nothing is written. The initial -1
    // matches no real value, so the first call gets through, even at 0.
    if (whole == shownSeconds) return;
    shownSeconds = whole;
    const std::string text = MyUtils::FormatCountdown(timeRemaining, TIMER_FORMAT);
    if (Text* label = timerText.Get()) label->SetText(text);
    if (Text* label = gameTimerText.Get()) label->SetText(text);
}

void TimedBoostManager::SetupAdRewardProgress() {
    adRewardProgress = SavedAdRewardProgress();
    UpdateAdRewardProgress();
}

void TimedBoostManager::UpdateAdRewardProgress() {
    // A maximum below 1 is a setting no bar can fill: the bonus is never offered then.
    const bool full = adRewardMaxProgress >= 1 && adRewardProgress >= adRewardMaxProgress;
    if (Button* button = adRewardButton.Get()) button->GetGameObject()->SetActive(full);
    if (Text* label = adRewardProgressText.Get())
        label->SetText(fmt::format("{0}/{1}", adRewardProgress, adRewardMaxProgress));
    // Progress 3 of 5 fills 0.6 of the bar; the casts keep integer division from giving 0. A
    // maximum below 1 shows an empty bar and avoids a division by zero.
    if (Image* fill = adRewardBarFill.Get())
        fill->SetFillAmount(adRewardMaxProgress >= 1 ? static_cast<float>(adRewardProgress) /
                                                           static_cast<float>(adRewardMaxProgress)
                                                     : 0.0f);
}

void TimedBoostManager::RequestChargeVideo() {
    if (waitingForVideo) {
        Log::Info("{0}: a video is already showing", Placement());
        return;
    }
    AdManager* ads = AdManager::instance;
    if (ads == nullptr) {
        AdFailed(AdManager::ADS_UNAVAILABLE);
        return;
    }
    // Set before the ad is requested: a callback arriving at once would otherwise find no open
    // wait and be dropped.
    waitingForVideo = true;
    const std::uint64_t request = ++videoRequest;
    WatchForVideoEnd();
    // The callbacks may arrive after this manager is gone, and a late one must not grant twice.
    Ref<TimedBoostManager> self(this);
    auto answered = [self, request]() -> TimedBoostManager* {
        TimedBoostManager* boost = self.Get();
        // A reply counts only while its own request is the open one. An older serial, or a wait
        // already ended by the other callback or by the close, yields null and the callback does
        // nothing.
        if (boost == nullptr || !boost->waitingForVideo || boost->videoRequest != request) return nullptr;
        boost->waitingForVideo = false;
        boost->StopWatchingForVideoEnd();
        return boost;
    };
    ads->RunAdWithPlacementId(
        Placement(),
        [answered] {
            if (TimedBoostManager* boost = answered()) boost->ChargeTime();
        },
        [answered](const std::string& error) {
            if (TimedBoostManager* boost = answered()) boost->AdFailed(error);
        });
}

// A video closed without its reward answers neither callback: its close frees the button again.
// A reward that arrives after the close still counts, once, through the request's own callback.
void TimedBoostManager::WatchForVideoEnd() {
    AdNetwork* network = AdNetwork::Current();
    // An existing subscription is kept, so one close is not handled twice.
    if (network == nullptr || videoClosedToken != 0) return;
    Ref<TimedBoostManager> self(this);
    videoClosedToken = network->onRewardedVideoAdClosed.Subscribe(this, [self](AdShowId) {
        TimedBoostManager* boost = self.Get();
        if (boost == nullptr) return;
        // The serial is noted at the close because a new request may begin before the delayed
        // check runs, and that one must keep its wait.
        const std::uint64_t request = boost->videoRequest;
        // The network may still send the reward right after the close; give it the frame.
        boost->Invoke(
            [self, request] {
                TimedBoostManager* b = self.Get();
                if (b == nullptr || b->videoRequest != request || !b->waitingForVideo) return;
                b->waitingForVideo = false;
                b->StopWatchingForVideoEnd();
            },
            0.0f);
    });
}

void TimedBoostManager::StopWatchingForVideoEnd() {
    if (videoClosedToken == 0) return;
    if (AdNetwork* network = AdNetwork::Current())
        network->onRewardedVideoAdClosed.Unsubscribe(videoClosedToken);
    // Cleared even when the network is gone, so that the next request can subscribe again.
    videoClosedToken = 0;
}

void TimedBoostManager::ChargeTime() {
    BeforeCharge();
    // Videos stack: 1800 s left becomes 5400 s. An expired boost gets the full 3600 s, without a
    // small negative rest taken off.
    timeRemaining = std::max(timeRemaining, 0.0) + SECONDS_PER_VIDEO;
    // At 5 of 5 a further video still adds its hour, but the bar stays at 5 until the bonus is
    // claimed.
    adRewardProgress = std::min(adRewardProgress + 1, adRewardMaxProgress);
    UpdateAdRewardProgress();
    UpdateTimer();
}

// Leaves the countdown and the bonus bar untouched. For a video that failed, the wait has already
// been ended, so the player can ask again.
void TimedBoostManager::AdFailed(const std::string& error) {
    FloatingNotificationTextProvider::ShowText(FAILURE_TEXT, FAILURE_MESSAGE_SECONDS);
    Log::Info("{0}{1}", FailureLogText(), error);
}

void TimedBoostManager::ClaimAdRewardBonus() {
    // Pays once per full bar: a second click before the bar redraws finds it empty.
    if (adRewardMaxProgress < 1 || adRewardProgress < adRewardMaxProgress) {
        Log::Info("{0}: the bonus bar is not full ({1}/{2})", Placement(), adRewardProgress,
                  adRewardMaxProgress);
        return;
    }
    if (CurrencyManager* wallet = CurrencyManager::instance)
        wallet->ModifyPremiumCurrency(adRewardPremiumCurrencyReward);
    adRewardProgress = 0;
    UpdateAdRewardProgress();
}

void TimedBoostManager::LightUpButton() {
    if (IsBoostActive()) return;
    // A second loss while the glow runs starts it over, rather than two glows on one object.
    StopGlow();
    glowRoutine = StartRoutine(Glow());
}

Routine TimedBoostManager::Glow() {
    GameObject* glow = buttonGlow.Get();
    if (glow == nullptr) co_return;
    // Starts from the normal size, so the ping-pong runs between 1 and GLOW_SCALE.
    glow->GetTransform()->SetLocalScale(glm::vec3(1.0f));
    glowTween = TweenService::ScaleTo(glow, {{"x", GLOW_SCALE},
                                             {"y", GLOW_SCALE},
                                             {"time", 1.0f},
                                             {"looptype", LoopType::PING_PONG},
                                             {"easetype", Ease::SINE_INOUT}});
    // Six waits of 1.95 s keep the glow going for about 11.7 s.
    for (int i = 0; i < GLOW_WAITS; ++i)
        co_await WaitForSeconds{GLOW_WAIT_SECONDS};
    // Looked up again because the object may have been destroyed during the waits.
    if (GameObject* still = buttonGlow.Get()) still->GetTransform()->SetLocalScale(glm::vec3(1.0f));
    // Only the glow's own tween: others (the stage panel, flying rewards) run on.
    TweenService::Stop(glowTween);
    glowTween = 0;
}

// Stopping the routine in mid-wait skips the clean-up at its end, so the tween and the scale are
// reset here as well.
void TimedBoostManager::StopGlow() {
    glowRoutine.Stop();
    if (glowTween != 0) TweenService::Stop(glowTween);
    glowTween = 0;
    if (GameObject* glow = buttonGlow.Get()) glow->GetTransform()->SetLocalScale(glm::vec3(1.0f));
}

void TimedBoostManager::OnApplicationPause(bool paused) {
    if (paused) {
        // A repeated pause notice keeps the first time, so the whole absence is counted.
        if (!pausedAt) pausedAt = Clock::UtcNow();
        return;
    }
    ForgivePausedTime();
}

void TimedBoostManager::ForgivePausedTime() {
    if (!pausedAt) return;
    const auto away = std::chrono::duration<double>(Clock::UtcNow() - *pausedAt).count();
    // Emptied once read, which is what makes a second call return at the top.
    pausedAt.reset();
    // A clock set back while away gives no time back.
    if (away > 0.0) timeRemaining = std::max(0.0, timeRemaining - away);
    UpdateTimer();
}

} // namespace game
