#pragma once
// What the two timed boosts share: a countdown charged one hour per rewarded video, shown in two
// labels, and a bar of videos watched toward a premium-currency bonus. The countdown runs on the
// wall clock: real frame time while the game runs (fast-forward does not shorten it), the time
// since the last save while the game was closed, and the time spent paused in the background.
// After a lost stage a boost that is not running makes its button glow.
//
// Each twin (DoubleDamageManager, DoubleGoldManager) is a scene singleton of its own and names its
// placement, its saved keys and its messages.

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/services/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <optional>
#include <string>

namespace game {

class TimedBoostManager : public platform::Component {
public:
    static constexpr double SECONDS_PER_VIDEO = 3600.0;
    static constexpr float FAILURE_MESSAGE_SECONDS = 2.0f;
    static constexpr float GLOW_WAIT_SECONDS = 1.95f;
    static constexpr int GLOW_WAITS = 6;
    static constexpr float GLOW_SCALE = 2.5f;
    // The constant time-span form: hh:mm:ss, with the days in front once there are any, so that
    // stacked videos past a day do not read as a few hours.
    static constexpr const char* TIMER_FORMAT = "";
    static constexpr const char* FAILURE_TEXT = "No video ad available.";

    // Held as a double: a float of several days' seconds would lose whole seconds per frame.
    double timeRemaining = 0.0;
    int adRewardProgress = 0;
    int adRewardMaxProgress = 5;
    int adRewardPremiumCurrencyReward = 10;
    platform::Ref<platform::Text> timerText;
    platform::Ref<platform::Text> gameTimerText;
    platform::Ref<platform::Text> adRewardProgressText;
    platform::Ref<platform::Image> adRewardBarFill;
    platform::Ref<platform::Button> adRewardButton;
    platform::Ref<platform::GameObject> buttonGlow;
    // The button that asks for a video; optional, the console and tests call the operation.
    platform::Ref<platform::Button> chargeButton;

    bool IsBoostActive() const { return timeRemaining > 0.0; }
    std::string GetRemainingTimeAsString() const;
    int GetAdRewardProgress() const { return adRewardProgress; }
    void ChargeTime();
    void ClaimAdRewardBonus();
    void UpdateAdRewardProgress();
    void UpdateTimer();
    void LightUpButton();
    void SetupAdRewardProgress();
    // Takes the wall-clock time since the game went to the background off the countdown. The save
    // that follows a resume calls it first; a second call does nothing.
    void ForgivePausedTime();
    // A video asked for and not yet answered (nor closed): further taps wait for it.
    bool IsWaitingForVideo() const { return waitingForVideo; }
    bool IsGlowing() const { return glowRoutine.IsRunning(); }

    RTTR_ENABLE(platform::Component)

protected:
    virtual const char* Placement() const = 0;
    virtual const char* FailureLogText() const = 0;
    virtual std::int64_t SavedRemainingSeconds() const = 0;
    virtual int SavedAdRewardProgress() const = 0;
    // What a twin does before the hour is added (the gold boost says so on screen).
    virtual void BeforeCharge() {}
    // The time left after the offline period since the last save, never below 0.
    double RestoredTimeRemaining() const;

    // The twins' named request and failure operations.
    void RequestChargeVideo();
    void AdFailed(const std::string& error);
    // Sets the restored time; each twin has its own name for this step.
    virtual void RestoreTimeRemaining() = 0;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    platform::Routine Glow();
    void StopGlow();
    void WatchForVideoEnd();
    void StopWatchingForVideoEnd();

    platform::RoutineHandle glowRoutine;
    platform::TweenId glowTween = 0;
    std::optional<platform::Clock::TimePoint> pausedAt;
    std::int64_t shownSeconds = -1; // the whole second the labels show; -1 before the first
    bool waitingForVideo = false;
    std::uint64_t videoRequest = 0; // serial of the latest request
    platform::EventToken stageLostToken = 0;
    platform::EventToken chargeToken = 0;
    platform::EventToken claimToken = 0;
    platform::EventToken videoClosedToken = 0;
};

} // namespace game
