/*
 * Draws the content of a chest as a list of reward lines. CreateRewards asks the LootAreasManager
 * for as many cards as each loot area counts and passes them to AddCardToRewards, which folds
 * repeats into one line; then it sorts the lines and appends the currencies.
 */
#include "game/economy/ChestScriptable.h"

#include "game/battle/TurretCard.h"
#include "game/economy/LootAreasManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <climits>

namespace game {

namespace {

// Both ends inclusive; a reversed range gives its minimum. (A maximum of INT_MAX itself is never
// drawn rather than overflowing the exclusive bound.)
int RangeInclusive(int minInclusive, int maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // The upper end of Range is left out, so 10 to 20 is asked for as 10 to 21.
    return platform::Random::Range(minInclusive, maxInclusive == INT_MAX ? INT_MAX : maxInclusive + 1);
}

} // namespace

std::vector<RewardData> ChestScriptable::CreateRewards() const {
    std::vector<RewardData> rewards;
    const LootAreasManager* areas = LootAreasManager::instance;
    for (const LootArea& area : lootAreas) {
        if (area.GetCardCount() <= 0) continue;
        // Areas without cards are passed over before this check, so a chest of currencies alone
        // needs no manager. The break gives up the cards only; the currencies are still added.
        if (areas == nullptr) {
            platform::Log::Warning("chest {0}: no LootAreasManager in the scene, its cards are not drawn",
                                   chestName);
            break;
        }
        for (int i = 0; i < area.GetCardCount(); ++i)
            AddCardToRewards(rewards, areas->GetTurretCardFromType(area.GetLootAreaType()));
    }
    // Stable, so cards of one rarity keep the order of their first draw. The currency lines carry
    // COMMON and must come after the sort, or they would mix with the cards.
    std::stable_sort(rewards.begin(), rewards.end(),
                     [](const RewardData& a, const RewardData& b) { return SortByRarity(a, b) < 0; });
    if (HasPremiumCurrency())
        rewards.emplace_back(RewardData::NO_CARD, TurretCardRarity::COMMON, CurrencyType::PREMIUM,
                             RangeInclusive(premiumMin, premiumMax));
    if (HasSoftCurrency())
        rewards.emplace_back(RewardData::NO_CARD, TurretCardRarity::COMMON, CurrencyType::SOFT,
                             RangeInclusive(softMin, softMax));
    return rewards;
}

void ChestScriptable::AddCardToRewards(std::vector<RewardData>& rewards, const TurretCard* card) {
    if (card == nullptr) return; // the loot area reported why
    // Drawing ids 7, 3, 7 gives 7 with an amount of 2, then 3 with 1.
    for (RewardData& reward : rewards)
        if (reward.IsCardReward() && reward.cardId == card->DefId) {
            ++reward.amount;
            return;
        }
    rewards.emplace_back(card->DefId, card->rarity, CurrencyType::NONE, 1);
}

int ChestScriptable::SortByRarity(const RewardData& card1, const RewardData& card2) {
    const int a = static_cast<int>(card1.cardRarity);
    const int b = static_cast<int>(card2.cardRarity);
    return a < b ? -1 : (a > b ? 1 : 0);
}

// With 10 in total and 3 uncommon, 2 rare, 1 epic and no legendary, 4 are left.
int ChestScriptable::GetCadsWithNoRarity() const {
    return numberOfTotalCards - guaranteedUncommonCards - guaranteedRareCards - guaranteedEpicCards -
           guaranteedLegendaryCards;
}

} // namespace game
