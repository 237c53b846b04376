#pragma once
// Plays the battle by itself, the way a careful player would: merges equal turrets, moves bought
// turrets onto free map slots, buys whenever it can pay, swaps stronger turrets onto the map and
// sells what pairs with nothing when the merge area is full. It acts through the same operations the
// player's drags and the buy button use, a few times a second of game time, and reports every
// finished stage in one line.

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
    void Subscribe();
    void Report(int level, int stage, bool won);

    float nextThink = 0.0f;
    platform::EventToken wonToken = 0;
    platform::EventToken lostToken = 0;
    bool subscribed = false;
};

} // namespace game
