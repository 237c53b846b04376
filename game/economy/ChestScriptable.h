#pragma once
// A chest: what a won stage, the shop or an offer grants. Opening it draws a number of cards from
// each of its loot areas, plus premium and soft currency when their chance is exactly 1.0, and
// gives one reward line per distinct card (with the copies drawn), cards by ascending rarity
// first, then the currencies. The other fields dress the chest in the shop and its popups.

#include "game/economy/CurrencyType.h"
#include "game/economy/LootArea.h"
#include "game/economy/RewardData.h"
#include "platform/assets/DataAsset.h"

#include <string>
#include <vector>

namespace game {

class TurretCard;

class ChestScriptable : public platform::DataAsset {
public:
    int chestId = 0;
    // Display name; for ad-claimable shop chests also the key of the saved cooldown.
    std::string chestName;
    // Sprite names. The image's name also picks the opening animation's frame sheet.
    std::string chestImage;
    std::string chestNameBackground;
    std::string chestCardBg;
    bool isShopChest = false;
    CurrencyType currencyType = CurrencyType::PREMIUM;
    int cost = 0;
    bool isSpecialOfferChest = false;
    // The shop's special offer that contains this chest.
    platform::DataAsset* specialOffer = nullptr;
    bool isBigItem = false;
    bool obtainViaAd = false;
    int adCooldown = 0; // seconds
    // Editing switches only: the content depends on the chance fields alone.
    bool containsSoftCurrency = false;
    bool containsPremiumCurrency = false;
    float chanceToGetSoftCurrency = 0.0f;
    int softMin = 0;
    int softMax = 0;
    float chanceToGetPremiumCurrency = 0.0f;
    int premiumMin = 0;
    int premiumMax = 0;
    // What the information popup announces; the content is drawn from lootAreas alone.
    int guaranteedUncommonCards = 0;
    int guaranteedRareCards = 0;
    int guaranteedEpicCards = 0;
    int guaranteedLegendaryCards = 0;
    int numberOfTotalCards = 0;
    std::vector<LootArea> lootAreas;

    // A currency is in the chest exactly when its chance is 1.0: any other value never gives it.
    static constexpr float CURRENCY_ALWAYS = 1.0f;

    // A fresh draw on every call.
    std::vector<RewardData> CreateRewards() const;
    static void AddCardToRewards(std::vector<RewardData>& rewards, const TurretCard* card);
    // Negative, zero or positive as card1's rarity comes before, with or after card2's.
    static int SortByRarity(const RewardData& card1, const RewardData& card2);
    // The cards the information popup announces as plain (common) ones.
    int GetCadsWithNoRarity() const;
    bool HasPremiumCurrency() const { return chanceToGetPremiumCurrency == CURRENCY_ALWAYS; }
    bool HasSoftCurrency() const { return chanceToGetSoftCurrency == CURRENCY_ALWAYS; }

    RTTR_ENABLE(platform::DataAsset)
};

} // namespace game
