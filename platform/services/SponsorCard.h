#pragma once
// The card the simulated ad network shows in place of a video: a dimmed screen with a sponsor's
// panel, a countdown, and a button. A rewarded card's button reads "Skip" while it counts down
// (closing then earns nothing) and "Close" once the reward is earned; an interstitial's button
// appears when its countdown ends. The card only shows: the network decides what a press means.

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <string>

namespace platform {

class Button;
class Text;

class SponsorCard : public Component {
public:
    SponsorCard() {}

    // A new card as a root object that survives scene loads, over every other canvas.
    static SponsorCard* Create(const std::string& sponsorName, const std::string& sponsorLine, bool rewarded);

    static constexpr int SORTING_ORDER = 10'000;

    Ref<Text> countdownLabel;
    Ref<Text> buttonLabel;
    Ref<Button> closeButton;
    bool rewarded = false;

    // Whole seconds left, rounded up; 0 shows the finished state.
    void ShowSecondsLeft(float seconds, bool earned);
    const std::string& CountdownText() const;
    const std::string& ButtonText() const;

    // The card's button was pressed.
    Event<> onClose;

    RTTR_ENABLE(Component)

private:
    int shownSeconds = -1; // what the labels show now
    bool shownEarned = false;
};

} // namespace platform
