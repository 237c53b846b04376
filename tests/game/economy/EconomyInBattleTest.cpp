// The economy in the shipped battle scene: swapping a selected card rebuilds its turrets, and
// the shipped cards, loot areas and chests hang together.
#include "support/BoardWorld.h"

#include "game/economy/ChestScriptable.h"
#include "game/economy/LootAreaScriptable.h"

#include <gmock/gmock.h>

#include <set>

using ::testing::ElementsAre;

namespace game::test {
namespace {

// Runs against the shipped battle scene and content instead of cards made by the tests. One test
// follows a change of selection through to the turrets on the board, the other checks that the
// data files agree with each other.
class EconomyInBattle : public BoardWorld {};

TEST_F(EconomyInBattle, ChangingTheSelectedCardRebuildsThatTypesTurretsAtTheirMergeLevels) {
    LoadQuietBattle();
    ASSERT_NE(Card(2), nullptr);
    // Slots are unlocked before turrets are built on them.
    MergeSlot(0)->UnlockNode();
    MergeSlot(1)->UnlockNode();
    MergeSlot(2)->UnlockNode();
    // Two turrets of card 1 at different merge levels, 2 and 3, so a rebuild that resets or mixes
    // up the levels is noticed.
    Build(MergeSlot(0), 1, 2);
    Build(MergeSlot(1), 1, 3);
    // The pointer is kept to show later that this very turret, of another type, was left alone and
    // not replaced by an equal one.
    Turret* splash = Build(MergeSlot(2), 6, 1);

    // The rebuild is immediate: the lists and slots hold the new turrets at once (the old ones
    // go at the end of the frame).
    TurretsCardManager::instance->ChangeSelectedTower(Card(2));

    std::vector<std::pair<int, int>> singles; // card id, merge level, in list order
    for (const auto& entry : *Plane().GetTurretsOfType(TurretCardType::SINGLE_TARGET)) {
        // An empty entry would mean that the list still refers to a removed turret, and the next
        // line would fail on it.
        ASSERT_TRUE(entry);
        singles.emplace_back(entry->GetCard()->DefId, entry->mergeLevel);
    }
    // Both turrets now belong to card 2, with their levels and their order in the list unchanged.
    EXPECT_THAT(singles, ElementsAre(std::make_pair(2, 2), std::make_pair(2, 3)));
    EXPECT_EQ(MergeSlot(0)->GetNodeTurret()->GetCard(), Card(2));
    EXPECT_EQ(MergeSlot(1)->GetNodeTurret()->mergeLevel, 3);
    EXPECT_EQ(MergeSlot(2)->GetNodeTurret(), splash);
    // Selecting a card replaces the selected one of the same type, so card 1 has to be out.
    EXPECT_TRUE(TurretsCardManager::instance->IsCardIdSelected(2));
    EXPECT_FALSE(TurretsCardManager::instance->IsCardIdSelected(1));
}

TEST_F(EconomyInBattle, ShippedCardsLootAreasAndChestsAreConsistent) {
    LoadQuietBattle();
    TurretsCardManager& cards = *TurretsCardManager::instance;
    ASSERT_EQ(cards.GetAllCards().size(), 19u);
    // Ids run from 1 to 19 without gaps: 1 to 17 are turret cards, 18 and 19 are utility cards,
    // which have their own rarity and no turret model.
    for (int id = 1; id <= 19; ++id) {
        TurretCard* card = cards.GetTurretCardById(id);
        ASSERT_NE(card, nullptr) << id;
        // The id is padded to two digits, so card 5 is expected at cards/card05.json.
        EXPECT_EQ(card->AssetPath(), fmt::format("cards/card{:02}.json", id));
        const bool utility = card->type == TurretCardType::UTILITY;
        EXPECT_EQ(utility, id >= 18) << id;
        EXPECT_EQ(card->rarity == TurretCardRarity::UTILITY, utility) << id;
        EXPECT_EQ(card->turretModel != nullptr, !utility) << id;
    }
    EXPECT_EQ(cards.GetTurretCardById(18)->utilityAbility, TurretUtilityAbility::UPGRADE_MERGE);
    EXPECT_EQ(cards.GetTurretCardById(19)->utilityAbility, TurretUtilityAbility::UNLOCK_SLOT);

    // The five rarity areas hold only cards of their rarity and together every turret card;
    // the randomized areas weigh up to 100.
    const std::pair<const char*, TurretCardRarity> rarityAreas[] = {
        {"lootareas/Common.json", TurretCardRarity::COMMON},
        {"lootareas/Uncommon.json", TurretCardRarity::UNCOMMON},
        {"lootareas/Rare.json", TurretCardRarity::RARE},
        {"lootareas/Epic.json", TurretCardRarity::EPIC},
        {"lootareas/Legendary.json", TurretCardRarity::LEGENDARY}};
    // A set counts a card once even if a pool lists it twice, so the size below tells how many
    // different cards can be drawn.
    std::set<int> pooled;
    for (const auto& [path, rarity] : rarityAreas) {
        auto area = platform::AssetDatabase::LoadDataAsset<LootAreaScriptable>(path);
        ASSERT_TRUE(area.Ok()) << area.ErrorText();
        EXPECT_FALSE(area.Value()->hasRandomizedPool) << path;
        for (TurretCard* card : area.Value()->cardsInLootArea) {
            EXPECT_EQ(card->rarity, rarity) << path << " " << card->DefId;
            pooled.insert(card->DefId);
        }
    }
    // 19 cards less the 2 utility cards. A turret card missing from its rarity area would make
    // this smaller.
    EXPECT_EQ(pooled.size(), 17u);
    for (int n = 1; n <= 5; ++n) {
        auto area = platform::AssetDatabase::LoadDataAsset<LootAreaScriptable>(
            fmt::format("lootareas/Random{}.json", n));
        ASSERT_TRUE(area.Ok()) << area.ErrorText();
        const LootAreaScriptable& a = *area.Value();
        EXPECT_TRUE(a.hasRandomizedPool);
        // Weights that add up to less would not fail when drawn: the part left over silently goes
        // to common cards.
        EXPECT_FLOAT_EQ(a.common + a.uncommon + a.rare + a.epic + a.legendary, 100.0f) << n;
    }
    for (const char* path : {"lootareas/TurretBuilderUtility.json", "lootareas/MergeSlotUtility.json",
                             "lootareas/Firebolt.json"}) {
        auto area = platform::AssetDatabase::LoadDataAsset<LootAreaScriptable>(path);
        ASSERT_TRUE(area.Ok()) << area.ErrorText();
        // An empty pool draws nothing, so a chest using such an area would hold fewer cards than
        // it announces.
        EXPECT_FALSE(area.Value()->cardsInLootArea.empty()) << path;
    }

    for (const char* path : {"chests/StageChest.json", "chests/BossChest.json", "chests/UncommonChest.json",
                             "chests/RareChest.json", "chests/EpicChest.json"}) {
        auto chest = platform::AssetDatabase::LoadDataAsset<ChestScriptable>(path);
        ASSERT_TRUE(chest.Ok()) << chest.ErrorText();
        EXPECT_FALSE(chest.Value()->lootAreas.empty()) << path;
        // Amounts are drawn between these two ends, so they must be in order.
        EXPECT_LE(chest.Value()->softMin, chest.Value()->softMax) << path;
        EXPECT_LE(chest.Value()->premiumMin, chest.Value()->premiumMax) << path;
        // A negative result would mean that more cards are guaranteed by rarity than the chest
        // holds in total.
        EXPECT_GE(chest.Value()->GetCadsWithNoRarity(), 0) << path;
    }
    // This path was already loaded and checked in the loop above, so the value is read without
    // another check.
    auto shopChest = platform::AssetDatabase::LoadDataAsset<ChestScriptable>("chests/UncommonChest.json");
    EXPECT_EQ(shopChest.Value()->chestName, "Uncommon Chest");
    EXPECT_TRUE(shopChest.Value()->obtainViaAd);
}

} // namespace
} // namespace game::test
