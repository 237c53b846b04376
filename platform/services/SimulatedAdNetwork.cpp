/*
 * Plays the part of an ad network by counting down a sponsor card and raising the events a real
 * show would raise. A show request gets an id and either fails on a later frame or goes to Begin,
 * which fills the showing record and puts up a card or, when completing at once, queues the whole
 * outcome. Update first delivers queued events, then advances the countdown and applies the chosen
 * outcome. End clears the record, the card and the pause before the final events go out, so
 * listeners may ask for another ad straight away.
 */
#include "platform/services/SimulatedAdNetwork.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/services/SponsorCard.h"

#include <algorithm>

namespace platform {

void SimulatedAdNetwork::Awake() {
    if (instance != nullptr && instance != this)
        Log::Warning("a second SimulatedAdNetwork on {0} replaces the one on {1}", GetGameObject()->Path(),
                     instance->GetGameObject()->Path());
    // The newest instance takes over, while the older one stays alive. That is why OnDestroy
    // clears the pointer only if it still refers to the object being destroyed.
    instance = this;
    AdNetwork::Install(this);
}

void SimulatedAdNetwork::OnDestroy() {
    if (instance == this) instance = nullptr;
    AdNetwork::Uninstall(this);
    // Teardown restores the time scale and removes the card directly instead of calling Close, so
    // no closed or reward event is raised from a dying object.
    ResumeGame();
    if (GameObject* shown = card.Get()) platform::Destroy(shown);
}

bool SimulatedAdNetwork::IsValidAppKey(const std::string& key) {
    // The length test also rejects an empty key, which all_of alone would accept. Digits and a to
    // f pass, while uppercase A to F do not.
    return key.size() == 8 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

void SimulatedAdNetwork::Init(const std::string& key, const std::vector<AdUnit>& units) {
    if (!IsValidAppKey(key)) {
        Log::Warning("ad network: the application key \"{0}\" is not 8 lowercase hexadecimal characters; "
                     "no ad unit is initialised",
                     key);
        return;
    }
    appKey = key;
    const std::vector<AdUnit> all{AdUnit::REWARDED_VIDEO, AdUnit::INTERSTITIAL, AdUnit::BANNER};
    // An empty list asks for all three units. Units already present are skipped, so repeated calls
    // add up without duplicates: BANNER first and an empty list later leaves three entries.
    for (AdUnit unit : units.empty() ? all : units)
        if (!IsInitialized(unit)) initializedUnits.push_back(unit);
    Log::Info("ad network: initialised {0} ad unit(s) for application {1}", initializedUnits.size(), appKey);
}

bool SimulatedAdNetwork::IsInitialized(AdUnit unit) const {
    return std::find(initializedUnits.begin(), initializedUnits.end(), unit) != initializedUnits.end();
}

void SimulatedAdNetwork::ValidateIntegration() {
    Log::Info("ad network: integration {0}",
              initializedUnits.empty() ? "not initialised" : "valid (simulated)");
}

bool SimulatedAdNetwork::IsRewardedVideoAvailable() const {
    // playFails is left out on purpose of this answer, because that failure shows only after the
    // ad has opened.
    return IsInitialized(AdUnit::REWARDED_VIDEO) && rewardedVideoAvailable && !loadFails && !IsShowing();
}

void SimulatedAdNetwork::FailLater(AdShowId id, bool rewarded, const std::string& why) {
    // The id, flag and text are captured by value, since the call runs from Update after the
    // caller's arguments are gone.
    Later([this, id, rewarded, why] {
        if (rewarded)
            onRewardedVideoAdShowFailed.Invoke(id, why);
        else
            onInterstitialAdShowFailed.Invoke(id, why);
    });
}

void SimulatedAdNetwork::RaiseRewards(AdShowId id, const std::string& placement) {
    // The count comes from the setting: 2 raises the same id twice, and 0 or less raises nothing.
    for (int i = 0; i < rewardEvents; ++i)
        onRewardedVideoAdRewarded.Invoke(id, placement);
}

AdShowId SimulatedAdNetwork::ShowRewardedVideo(const std::string& placement) {
    // Counting up before use makes the first id 1, which keeps 0 free to mean that nothing is
    // showing. Interstitials draw from the same counter, and a failed request uses up an id too.
    const AdShowId id = ++lastShowId;
    Log::Info("ad network: rewarded video {0} requested for {1}", id, placement);
    // The first matching reason is the one reported: with no video available and loadFails both
    // set, listeners hear NO_VIDEO.
    if (!IsInitialized(AdUnit::REWARDED_VIDEO)) {
        FailLater(id, true, NOT_INITIALIZED);
    } else if (IsShowing()) {
        FailLater(id, true, ALREADY_SHOWING);
    } else if (!rewardedVideoAvailable) {
        FailLater(id, true, NO_VIDEO);
    } else if (loadFails) {
        FailLater(id, true, LOAD_FAILED);
    } else {
        Begin(id, placement, true);
    }
    return id;
}

void SimulatedAdNetwork::LoadInterstitial() {
    // A request made while an ad is loaded or on its way is dropped without an event.
    if (interstitialLoaded || interstitialLoading) return;
    if (!IsInitialized(AdUnit::INTERSTITIAL)) {
        Later([this] { onInterstitialAdLoadFailed.Invoke(NOT_INITIALIZED); });
        return;
    }
    if (!interstitialAvailable || loadFails) {
        Later([this] {
            onInterstitialAdLoadFailed.Invoke(interstitialAvailable ? LOAD_FAILED : NO_INTERSTITIAL);
        });
        return;
    }
    // Fetching takes a frame, as a real load takes its time.
    interstitialLoading = true;
    Later([this] {
        interstitialLoading = false;
        interstitialLoaded = true;
    });
}

AdShowId SimulatedAdNetwork::ShowInterstitial(const std::string& placement) {
    const AdShowId id = ++lastShowId;
    Log::Info("ad network: interstitial {0} requested for {1}", id, placement);
    // Initialisation needs no test here, because the loaded flag is set only after
    // LoadInterstitial has checked it. A refusal because another ad is showing keeps the loaded ad
    // for a later try.
    if (!interstitialLoaded) {
        FailLater(id, false, NO_INTERSTITIAL);
    } else if (IsShowing()) {
        FailLater(id, false, ALREADY_SHOWING);
    } else {
        interstitialLoaded = false;
        Begin(id, placement, false);
    }
    return id;
}

void SimulatedAdNetwork::LoadBanner(BannerPosition position, const std::string& placement) {
    // Nothing of the game shows banners; the request is kept so that tools can see it arrived.
    bannerPlacement = placement;
    Log::Info("ad network: banner for {0} at the {1}", placement,
              position == BannerPosition::TOP ? "top" : "bottom");
}

void SimulatedAdNetwork::Begin(AdShowId id, const std::string& placement, bool rewarded) {
    showing = Showing{};
    showing.id = id;
    showing.placement = placement;
    showing.rewarded = rewarded;
    // A negative setting counts as 0. With 5 seconds the halfway mark is 2.5 seconds left.
    showing.secondsLeft = std::max(0.0f, rewarded ? videoSeconds : interstitialSeconds);
    showing.halfway = showing.secondsLeft * 0.5f;

    if (CompletesAtOnce()) {
        // Watched to its end in no time: the whole story of the show arrives on the next frame.
        const bool failsToPlay = playFails;
        // The outcome settings are copied at the request, so flipping them before the next frame
        // does not change this show.
        const bool closesEarly = closeBeforeReward && rewarded;
        const bool rewardLast = rewardAfterClose;
        // The show counts as showing until this runs, so a second request in the same frame fails
        // with ALREADY_SHOWING.
        Later([this, id, placement, rewarded, failsToPlay, closesEarly, rewardLast] {
            // Over before its events arrive: a listener may ask for the next ad at once.
            End();
            if (!rewarded) {
                if (failsToPlay)
                    onInterstitialAdShowFailed.Invoke(id, PLAY_FAILED);
                else
                    onInterstitialAdClosed.Invoke(id);
                return;
            }
            onRewardedVideoAdOpened.Invoke(id);
            // A playing failure takes precedence over an early close, and neither path raises a
            // reward.
            if (failsToPlay) {
                onRewardedVideoAdShowFailed.Invoke(id, PLAY_FAILED);
            } else if (closesEarly) {
                onRewardedVideoAdClosed.Invoke(id);
            } else if (rewardLast) {
                onRewardedVideoAdClosed.Invoke(id);
                RaiseRewards(id, placement);
            } else {
                RaiseRewards(id, placement);
                onRewardedVideoAdClosed.Invoke(id);
            }
        });
        return;
    }

    // The pausedGame test keeps the saved time scale from being overwritten with the 0 set here.
    if (pauseGameWhileShowing && !pausedGame) {
        timeScaleBefore = Time::TimeScale();
        Time::SetTimeScale(0.0f);
        pausedGame = true;
    }
    SponsorCard* shown = SponsorCard::Create(sponsorName, sponsorLine, rewarded);
    card = Ref<GameObject>(shown->GetGameObject());
    shown->ShowSecondsLeft(showing.secondsLeft, false);
    shown->onClose.Subscribe(this, [this] { Close(); });
    Log::Info("ad network: sponsor card shown for {0}", placement);
    if (rewarded) Later([this, id] { onRewardedVideoAdOpened.Invoke(id); });
}

void SimulatedAdNetwork::End() {
    showing = Showing{};
    ResumeGame();
    if (GameObject* shown = card.Get()) platform::Destroy(shown);
    card = nullptr;
}

void SimulatedAdNetwork::ResumeGame() {
    // Does nothing unless this network did the pausing, so both End and OnDestroy may call it. A
    // saved scale of 0.5 returns if the scale is still 0, but a scale of 2 set meanwhile stays.
    if (!pausedGame) return;
    pausedGame = false;
    // Whoever changed the time scale while the card showed keeps their change.
    if (Time::TimeScale() == 0.0f) Time::SetTimeScale(timeScaleBefore);
}

SponsorCard* SimulatedAdNetwork::Card() const {
    GameObject* shown = card.Get();
    return shown != nullptr ? shown->GetComponent<SponsorCard>() : nullptr;
}

bool SimulatedAdNetwork::Close() {
    // A show that completes at once has no card to close; its queued call ends it.
    if (!IsShowing() || CompletesAtOnce()) return false;
    // End resets the record, so the events below need this copy.
    const Showing closed = showing;
    End();
    Log::Info("ad network: sponsor card for {0} closed{1}", closed.placement,
              closed.rewarded && !closed.earned ? " before its reward" : "");
    if (!closed.rewarded) {
        onInterstitialAdClosed.Invoke(closed.id);
        return true;
    }
    onRewardedVideoAdClosed.Invoke(closed.id);
    // An earned reward is still owed here only when rewardAfterClose is set; otherwise Update
    // raised it when the countdown ended.
    if (closed.earned && rewardAfterClose) RaiseRewards(closed.id, closed.placement);
    return true;
}

void SimulatedAdNetwork::Update() {
    if (!queued.empty()) {
        // Whatever a listener asks for now arrives on the next frame, not within this one.
        running.swap(queued);
        for (auto& raise : running)
            raise();
        running.clear();
    }
    if (!IsShowing() || CompletesAtOnce()) return;
    if (card.IsEmpty()) {
        // The card went away without its button (destroyed from outside): the player left it.
        Close();
        return;
    }

    const Showing before = showing;
    // Unscaled time is needed because the game's time scale may be 0 while the card shows.
    showing.secondsLeft = std::max(0.0f, showing.secondsLeft - Time::UnscaledDeltaTime());
    // True only in the frame that crosses the mark. With a mark of 2.5, going from 2.6 to 2.4
    // counts and from 2.4 to 2.2 does not, so a setting flipped after that frame no longer affects
    // this show.
    const bool pastHalfway = before.secondsLeft > before.halfway && showing.secondsLeft <= before.halfway;
    if (pastHalfway && playFails) {
        End();
        Log::Info("ad network: the ad for {0} failed to play", before.placement);
        if (before.rewarded)
            onRewardedVideoAdShowFailed.Invoke(before.id, PLAY_FAILED);
        else
            onInterstitialAdShowFailed.Invoke(before.id, PLAY_FAILED);
        return;
    }
    // Tested before the reward step, so even one long frame that also uses up the countdown closes
    // without earning.
    if (pastHalfway && closeBeforeReward && before.rewarded) {
        Close();
        return;
    }
    // The earned flag makes this happen once per show. The card then stays up until it is closed,
    // and an interstitial likewise waits at 0 for its close.
    if (showing.rewarded && !showing.earned && showing.secondsLeft <= 0) {
        showing.earned = true;
        if (!rewardAfterClose) RaiseRewards(showing.id, showing.placement);
    }
    // The card is looked up afresh because a reward listener may have closed it just above.
    if (SponsorCard* shown = Card()) shown->ShowSecondsLeft(showing.secondsLeft, showing.earned);
}

} // namespace platform
