#pragma once
// Plays the battle by itself, the way a careful player would: merges equal turrets, moves bought
// turrets onto free map slots, buys whenever it can pay, swaps stronger turrets onto the map and
// sells what pairs with nothing when the merge area is full. Between waves of decisions it uses the
// progression as a player would on the card screen: it selects the strongest card it owns of each
// type and levels up its selected cards whenever copies and nails allow. It acts through the same
// operations the player's drags, the buy button and the card popups use, a few times a second of
// game time, and reports every finished stage in one line.

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <functional>
#include <string>

namespace game {

class Turret;
class TurretNode;

class Bot : public platform::Component {
public:
    Bot() {}

    static constexpr float THINK_INTERVAL = 0.25f; // game seconds between decisions
    static constexpr float SELL_PAUSE = 2.0f;      // game seconds between sales that merged nothing

    // Receives one line per finished stage ("level 1 stage 4 won, gold 12, turrets 6, 95.3 s").
    std::function<void(const std::string&)> report;

    int stagesWon = 0;
    int stagesLost = 0;

    // One round of decisions; public so tests can drive it frame by frame.
    void Think();

    RTTR_ENABLE(platform::Component)

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // While the tutorial runs the bot does what it asks: continues its texts, buys where the hand
    // taps and drags where the hand slides. True when the tutorial had the round.
    bool FollowTutorialOnce();
    bool MergeOnce();
    bool PlaceOnce();
    bool BuyOnce();
    bool UpgradeMapOnce();
    bool SellStuckOnce();
    // Closes an open reward popup, as a player does once they have seen what a chest held.
    bool DismissRewardsOnce();
    // The card screen: level up a selected card (or a utility card, which opens merge slots and
    // raises the buy level), select a stronger card found for its type.
    bool LevelUpSelectedOnce();
    bool SelectBetterCardOnce();
    // Whether selling a merge-area turret now would only feed a buy-and-sell loop: the last sale
    // brought no merge and was made less than SELL_PAUSE ago. Gold waits for a pair instead.
    bool SellingWouldLoop() const;
    void Subscribe();
    void Report(int level, int stage, bool won);

    float nextThink = 0.0f;
    int mergesSeen = 0;
    int mergesAtLastSale = -1;
    float lastSaleTime = 0.0f;
    platform::EventToken wonToken = 0;
    platform::EventToken lostToken = 0;
    bool subscribed = false;
};

} // namespace game
