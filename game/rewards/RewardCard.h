#pragma once
// One reward's view: the card's or the currency's picture, name and amount. The same view serves
// the grid of all rewards and the large one-at-a-time reveal (which also has a name in the rarity
// colour and shines tinted with it). On collection it flies its amount as icons to the button of
// the screen where the reward is used: cards to "TurretsButton", currencies to "ShopButton".

#include "game/battle/TurretCardTypes.h"
#include "game/economy/CurrencyType.h"
#include "game/economy/RewardData.h"
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace platform {
class Image;
class Text;
} // namespace platform

namespace game {

class TurretCard;

class RewardCard : public platform::Component {
public:
    RewardCard() {}
    static constexpr const char* TURRETS_BUTTON = "TurretsButton";
    static constexpr const char* SHOP_BUTTON = "ShopButton";

    platform::Ref<platform::Image> backgroundCard;
    platform::Ref<platform::Image> rewardImage;
    platform::Ref<platform::Image> rewardNameBackground;
    platform::Ref<platform::Text> rewardNameText;
    platform::Ref<platform::Text> amountText;
    platform::Ref<platform::Text> AnimatedCardName; // reveal views only
    std::vector<platform::Ref<platform::Image>> CardShines;
    int rewardAmount = 0;
    platform::Ref<platform::GameObject> moveToObject;
    std::string spriteToMove;

    void SetupReward(const RewardData& reward);
    void SetupRewardTurretCard(const TurretCard* card, int amount);
    void SetupRewardCurrencyCard(const std::string& currencyImage, const std::string& currencyName,
                                 int amount);
    void ColorizeShines(TurretCardRarity rarity);
    // Flies the reward's icons to moveToObject; a target that has gone (or was never there) is
    // looked up again by name, and without one the flight is skipped.
    void DoAnimation();
    static bool IsCurrency(CurrencyType type) { return type != CurrencyType::NONE; }

    RTTR_ENABLE(platform::Component)

private:
    // A card id the collection does not know (the wallet skipped it): the reward's rarity and
    // amount, no picture, and nothing to fly, since nothing was credited.
    void SetupUnknownCard(const RewardData& reward);
    platform::GameObject* FlightTarget();

    std::string moveToObjectName; // the button looked up again when moveToObject has gone
};

} // namespace game
