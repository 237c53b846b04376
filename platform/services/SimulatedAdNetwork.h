#pragma once
// The desktop's ad network: there is no ad-mediation service on the desktop, so a show puts a
// short sponsor card on the screen instead of a video. A rewarded card counts down, then earns
// its reward and offers its close button; closing it before the countdown ends earns nothing.
//
// Every outcome a real network has is a setting (content, or the console's set), so testers and
// the player can walk each branch: no video available, a load failure, a video that fails while
// playing, a video closed before its reward, and the event orders networks are known to deliver
// (the reward after the close, the reward twice). Headless and bot runs complete each video at
// once, without a card: its events arrive on the next frame.
//
// Put it on an object that lives as long as the ads extension (beside it, under the application
// controller): it installs itself as the current AdNetwork while it exists.

#include "platform/core/Component.h"
#include "platform/services/AdNetwork.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

class SponsorCard;

class SimulatedAdNetwork : public Component, public AdNetwork {
public:
    SimulatedAdNetwork() {}
    static inline SimulatedAdNetwork* instance = nullptr;

    // Set by the executable for headless and bot runs: nobody is there to close a card.
    static inline bool completeAtOnceInThisProcess = false;

    // --- outcomes ---
    bool rewardedVideoAvailable = true; // false: every rewarded show fails, "No video available."
    bool interstitialAvailable = true;  // false: interstitial loads fail
    bool loadFails = false;             // the ad cannot be fetched: shows and loads fail
    bool playFails = false;             // the ad opens, then fails half-way through
    bool closeBeforeReward = false;     // the ad is closed half-way through, before its reward
    bool rewardAfterClose = false;      // the reward event comes after the closed event
    int rewardEvents = 1;               // reward events per earned video (a network may repeat it)
    // --- presentation ---
    float videoSeconds = 5.0f;        // countdown of a rewarded card, real seconds
    float interstitialSeconds = 3.0f; // before an interstitial card can be closed
    bool completeAtOnce = false;      // no card: the video is watched to its end at once
    // A full-screen video suspends the game under it, as a phone does: game time stands still
    // while a card shows (the card counts in real time).
    bool pauseGameWhileShowing = true;
    std::string sponsorName = "Barnacle & Sons Rigging";
    std::string sponsorLine = "Ropes that hold when the sea does not.";

    // --- AdNetwork ---
    void Init(const std::string& appKey, const std::vector<AdUnit>& units) override;
    void SetUserId(const std::string& userId) override { this->userId = userId; }
    void ValidateIntegration() override;
    void SetAdaptersDebug(bool enabled) override { adaptersDebug = enabled; }
    void OnApplicationPause(bool paused) override { applicationPaused = paused; }
    bool IsRewardedVideoAvailable() const override;
    AdShowId ShowRewardedVideo(const std::string& placement) override;
    bool IsInterstitialReady() const override { return interstitialLoaded; }
    void LoadInterstitial() override;
    AdShowId ShowInterstitial(const std::string& placement) override;
    void LoadBanner(BannerPosition position, const std::string& placement) override;

    // The player closes the card (its button, or the console). Before a rewarded card's
    // countdown has ended this forfeits the reward. False when no card is showing.
    bool Close();

    // --- state, for the console and tests ---
    bool IsInitialized(AdUnit unit) const;
    bool IsShowing() const { return showing.id != 0; }
    AdShowId ShowingId() const { return showing.id; }
    const std::string& ShowingPlacement() const { return showing.placement; }
    float SecondsLeft() const { return showing.secondsLeft; }
    bool RewardEarned() const { return showing.earned; }
    const std::string& AppKey() const { return appKey; }
    const std::string& UserId() const { return userId; }
    const std::string& BannerPlacement() const { return bannerPlacement; }
    bool IsApplicationPaused() const { return applicationPaused; }
    bool AdaptersDebug() const { return adaptersDebug; }
    AdShowId LastShowId() const { return lastShowId; }
    // The sponsor card on the screen, null when none or when videos complete at once.
    SponsorCard* Card() const;

    static constexpr const char* NOT_INITIALIZED = "The ad network is not initialised for this ad unit.";
    static constexpr const char* NO_VIDEO = "No video available.";
    static constexpr const char* LOAD_FAILED = "The ad failed to load.";
    static constexpr const char* PLAY_FAILED = "The ad failed to play.";
    static constexpr const char* ALREADY_SHOWING = "Another ad is already showing.";
    static constexpr const char* NO_INTERSTITIAL = "No interstitial is ready.";

    RTTR_ENABLE(Component)

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Showing {
        AdShowId id = 0; // 0: nothing showing
        std::string placement;
        bool rewarded = false; // a rewarded video, else an interstitial
        float secondsLeft = 0;
        float halfway = 0;
        bool earned = false;
    };

    bool CompletesAtOnce() const { return completeAtOnce || completeAtOnceInThisProcess; }
    // Runs on the next frame: the events of a show never arrive inside the call that asked for it.
    void Later(std::function<void()> raise) { queued.push_back(std::move(raise)); }
    void FailLater(AdShowId id, bool rewarded, const std::string& why);
    void RaiseRewards(AdShowId id, const std::string& placement);
    void Begin(AdShowId id, const std::string& placement, bool rewarded);
    void End();
    void ResumeGame();
    static bool IsValidAppKey(const std::string& key);

    std::vector<std::function<void()>> queued;
    std::vector<std::function<void()>> running; // the batch being delivered
    Showing showing;
    Ref<GameObject> card;
    std::vector<AdUnit> initializedUnits;
    std::string appKey;
    std::string userId;
    std::string bannerPlacement;
    AdShowId lastShowId = 0;
    bool pausedGame = false; // this network set the time scale to 0
    float timeScaleBefore = 1.0f;
    bool interstitialLoaded = false;
    bool interstitialLoading = false;
    bool applicationPaused = false;
    bool adaptersDebug = false;
};

} // namespace platform
