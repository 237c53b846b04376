// Chests and loot areas: rarity weights, draws from pools, merging equal cards, currency
// chances and the order of the reward list, with a seeded random source.
#include "support/TestWorld.h"

#include "game/economy/ChestScriptable.h"
#include "game/economy/LootAreasManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Random.h"

#include <gmock/gmock.h>

#include <map>
#include <memory>

using platform::LogLevel;
using ::testing::ElementsAre;

namespace game {
namespace {

// Builds the line expected for a card. Its currency type is NONE, since a reward line stands for
// either a card or a currency.
RewardData CardLine(int id, TurretCardRarity rarity, int amount) {
    return RewardData(id, rarity, CurrencyType::NONE, amount);
}
// Builds the line expected for a currency. NO_CARD marks it as not being a card, and COMMON only
// fills the rarity field.
RewardData CurrencyLine(CurrencyType type, int amount) {
    return RewardData(RewardData::NO_CARD, TurretCardRarity::COMMON, type, amount);
}

// Builds a LootAreasManager whose common, rare and legendary areas hold one card each, so the
// rarity drawn decides the card and a result can be named exactly. Tests add randomized areas or
// chests on top, and the areas they leave unset stand for missing data.
class Chests : public platform::test::TestWorld {
protected:
    void SetUp() override {
        // A fixed seed makes the counts of the random tests below repeat from run to run.
        platform::Random::Seed(1234);
        auto object = std::make_unique<platform::GameObject>("LootAreas");
        areas = object->AddComponent<LootAreasManager>();
        // The world takes ownership of the object; areas stays usable as a plain pointer until the
        // object is destroyed.
        world.Adopt(std::move(object));
        common = MakeCard(1, TurretCardRarity::COMMON);
        rare = MakeCard(3, TurretCardRarity::RARE);
        legendary = MakeCard(5, TurretCardRarity::LEGENDARY);
        // Uncommon and epic are left unset on purpose: a later test relies on the uncommon area
        // being missing.
        areas->common = MakeArea({common});
        areas->rare = MakeArea({rare});
        areas->legendary = MakeArea({legendary});
    }

    // The vector owns the card and the caller gets a plain pointer. It stays valid when the vector
    // grows, because only the unique_ptr moves and not the card.
    TurretCard* MakeCard(int id, TurretCardRarity rarity) {
        cards.push_back(std::make_unique<TurretCard>());
        cards.back()->DefId = id;
        cards.back()->rarity = rarity;
        return cards.back().get();
    }
    // The pool holds plain pointers, so its cards must come from MakeCard or otherwise outlive the
    // area.
    LootAreaScriptable* MakeArea(std::vector<TurretCard*> pool) {
        lootAreas.push_back(std::make_unique<LootAreaScriptable>());
        lootAreas.back()->cardsInLootArea = std::move(pool);
        return lootAreas.back().get();
    }
    // Takes the weights in order of rarity, from common to legendary. The pool stays empty because
    // such an area picks a rarity and then draws from the manager's area for it.
    LootAreaScriptable* MakeRandomArea(float c, float u, float r, float e, float l) {
        LootAreaScriptable* area = MakeArea({});
        area->hasRandomizedPool = true;
        area->common = c;
        area->uncommon = u;
        area->rare = r;
        area->epic = e;
        area->legendary = l;
        return area;
    }

    std::vector<std::unique_ptr<TurretCard>> cards;
    std::vector<std::unique_ptr<LootAreaScriptable>> lootAreas;
    LootAreasManager* areas = nullptr;
    TurretCard* common = nullptr;
    TurretCard* rare = nullptr;
    TurretCard* legendary = nullptr;
};

TEST_F(Chests, RarityWeightsSendABoundaryDrawToTheLowerRarity) {
    // The weights add up to the limits 50, 80, 95, 99 and 100, and a draw belongs to the first
    // limit it does not exceed: 80 is still uncommon, 80.01 is rare.
    LootAreaScriptable* area = MakeRandomArea(50, 30, 15, 4, 1);
    const std::pair<float, TurretCardRarity> draws[] = {
        {0.0f, TurretCardRarity::COMMON},     {50.0f, TurretCardRarity::COMMON},
        {50.01f, TurretCardRarity::UNCOMMON}, {80.0f, TurretCardRarity::UNCOMMON},
        {80.01f, TurretCardRarity::RARE},     {95.0f, TurretCardRarity::RARE},
        {99.0f, TurretCardRarity::EPIC},      {99.5f, TurretCardRarity::LEGENDARY},
        {100.0f, TurretCardRarity::LEGENDARY}};
    for (auto [r, rarity] : draws)
        EXPECT_EQ(area->RarityForDraw(r), rarity) << r;

    // These weights reach only 90. A draw of 90 is still rare, while anything above it passes the
    // last limit and falls back to common.
    LootAreaScriptable* short90 = MakeRandomArea(50, 30, 10, 0, 0);
    EXPECT_EQ(short90->RarityForDraw(90.0f), TurretCardRarity::RARE);
    EXPECT_EQ(short90->RarityForDraw(90.5f), TurretCardRarity::COMMON);
    EXPECT_EQ(short90->RarityForDraw(100.0f), TurretCardRarity::COMMON);
}

TEST_F(Chests, ARandomizedAreaDrawsFromTheRarityAreaItLandsOn) {
    areas->random1 = MakeRandomArea(0, 0, 100, 0, 0);
    // Half common and half legendary: 200 draws should give about 100 of each, so the bound of 60
    // leaves ample room for chance.
    areas->random2 = MakeRandomArea(50, 0, 0, 0, 50);
    std::map<int, int> seen;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(areas->GetTurretCardFromType(LootAreaType::RANDOM_1), rare);
        ++seen[areas->GetTurretCardFromType(LootAreaType::RANDOM_2)->DefId];
    }
    // Matching the whole map also proves that no third card was drawn. Its keys are sorted, so
    // card 1 comes before card 5.
    EXPECT_THAT(seen,
                ElementsAre(::testing::Pair(1, ::testing::Gt(60)), ::testing::Pair(5, ::testing::Gt(60))));
    // Numbers that name no loot area, above and below the range, give null instead of a card.
    EXPECT_EQ(areas->GetTurretCardFromType(static_cast<LootAreaType>(13)), nullptr);
    EXPECT_EQ(areas->GetTurretCardFromType(static_cast<LootAreaType>(-1)), nullptr);
}

TEST_F(Chests, BrokenAreasDrawNothingInsteadOfFailing) {
    areas->random1 = MakeArea({}); // an empty pool
    EXPECT_EQ(areas->GetTurretCardFromType(LootAreaType::RANDOM_1), nullptr);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::WARNING, "its pool is empty"));
    EXPECT_EQ(areas->GetTurretCardFromType(LootAreaType::FIREBOLT), nullptr); // not set
    // A randomized rarity area would draw rarities forever; its own pool is used instead.
    areas->rare->hasRandomizedPool = true;
    // All weight is on rare, whose area has just been marked as randomized. Its pool still holds
    // the rare card, so that card is drawn and a warning is logged.
    areas->random2 = MakeRandomArea(0, 0, 100, 0, 0);
    EXPECT_EQ(areas->GetTurretCardFromType(LootAreaType::RANDOM_2), rare);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::WARNING, "is randomized"));
    // Rarity weights that land on an area the manager does not have.
    areas->random3 = MakeRandomArea(0, 100, 0, 0, 0);
    // The fixture never sets the uncommon area, so the draw ends in null.
    EXPECT_EQ(areas->GetTurretCardFromType(LootAreaType::RANDOM_3), nullptr);
}

TEST_F(Chests, EqualCardsMergeIntoOneLineAndEmptyAreasDrawNothing) {
    ChestScriptable chest;
    // Three draws from a pool of one card become a single line with amount 3. Counts of 0 and -2
    // add nothing and take nothing away, so the last entry alone gives the rare card its 1 copy.
    chest.lootAreas = {{3, LootAreaType::COMMON},
                       {0, LootAreaType::RARE},
                       {-2, LootAreaType::RARE},
                       {std::make_pair(1, LootAreaType::RARE)}};
    EXPECT_THAT(chest.CreateRewards(), ElementsAre(CardLine(1, TurretCardRarity::COMMON, 3),
                                                   CardLine(3, TurretCardRarity::RARE, 1)));
}

TEST_F(Chests, CardsComeByAscendingRarityThenPremiumThenSoft) {
    ChestScriptable chest;
    // The areas are listed against the expected order, so a list left in the order of drawing
    // would fail.
    chest.lootAreas = {{1, LootAreaType::LEGENDARY}, {2, LootAreaType::RARE}, {1, LootAreaType::COMMON}};
    chest.chanceToGetSoftCurrency = 1.0f;
    // Equal ends of the range leave a single possible amount, which makes the result exact.
    chest.softMin = chest.softMax = 120;
    chest.chanceToGetPremiumCurrency = 1.0f;
    chest.premiumMin = chest.premiumMax = 5;
    EXPECT_THAT(chest.CreateRewards(),
                ElementsAre(CardLine(1, TurretCardRarity::COMMON, 1), CardLine(3, TurretCardRarity::RARE, 2),
                            CardLine(5, TurretCardRarity::LEGENDARY, 1),
                            CurrencyLine(CurrencyType::PREMIUM, 5), CurrencyLine(CurrencyType::SOFT, 120)));
}

TEST_F(Chests, ACurrencyIsInTheChestOnlyWhenItsChanceIsExactlyOne) {
    ChestScriptable chest;
    chest.premiumMin = 1;
    chest.premiumMax = 3;
    chest.softMin = chest.softMax = 10;
    // The chance works as a switch and not as a probability: 0.99 never gives the currency, and
    // neither does 1.01, so a chest that should contain it needs exactly 1.0.
    for (float chance : {0.0f, 0.5f, 0.99f, 1.01f}) {
        chest.chanceToGetPremiumCurrency = chest.chanceToGetSoftCurrency = chance;
        EXPECT_TRUE(chest.CreateRewards().empty()) << chance;
    }
    chest.chanceToGetPremiumCurrency = 1.0f;
    std::map<int, int> amounts;
    // With three possible amounts, 300 openings give about 100 of each, so a missing end of the
    // range is not bad luck.
    for (int i = 0; i < 300; ++i) {
        std::vector<RewardData> rewards = chest.CreateRewards();
        ASSERT_EQ(rewards.size(), 1u);
        EXPECT_EQ(rewards[0].currencyType, CurrencyType::PREMIUM);
        ++amounts[rewards[0].amount];
    }
    // Both ends of the range are drawn, nothing outside it.
    EXPECT_THAT(amounts,
                ElementsAre(::testing::Pair(1, ::testing::Gt(0)), ::testing::Pair(2, ::testing::Gt(0)),
                            ::testing::Pair(3, ::testing::Gt(0))));
}

TEST_F(Chests, TheSameSeedOpensTheSameChest) {
    // Three cards in the pool make the result depend on the draws; with one card the seed would
    // hardly matter here.
    areas->common =
        MakeArea({common, MakeCard(6, TurretCardRarity::COMMON), MakeCard(10, TurretCardRarity::COMMON)});
    areas->random1 = MakeRandomArea(60, 0, 30, 0, 10);
    ChestScriptable chest;
    chest.lootAreas = {{8, LootAreaType::RANDOM_1}, {4, LootAreaType::COMMON}};
    chest.chanceToGetSoftCurrency = 1.0f;
    chest.softMin = 10;
    chest.softMax = 1000;
    platform::Random::Seed(77);
    const std::vector<RewardData> first = chest.CreateRewards();
    // Seeding again directly before the second opening restarts the sequence. A random draw in
    // between would shift it and change the chest.
    platform::Random::Seed(77);
    EXPECT_EQ(chest.CreateRewards(), first);
    int copies = 0;
    for (const RewardData& r : first)
        copies += r.IsCardReward() ? r.amount : 0;
    // 8 + 4 draws give 12 copies, however they are merged into lines.
    EXPECT_EQ(copies, 12);
}

TEST_F(Chests, WithoutLootAreasOnlyTheCurrenciesAreGiven) {
    // Destroys the object at once, so the instance is already cleared on the next line. The areas
    // pointer must not be used after this.
    platform::DestroyImmediate(areas->GetGameObject());
    ASSERT_EQ(LootAreasManager::instance, nullptr);
    ChestScriptable chest;
    chest.lootAreas = {{2, LootAreaType::COMMON}};
    chest.chanceToGetSoftCurrency = 1.0f;
    chest.softMin = chest.softMax = 7;
    EXPECT_THAT(chest.CreateRewards(), ElementsAre(CurrencyLine(CurrencyType::SOFT, 7)));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::WARNING, "no LootAreasManager"));
}

TEST_F(Chests, TheInformationPopupAnnouncesTheRestAsPlainCards) {
    ChestScriptable chest;
    // Guaranteed cards are part of the total: 9 - (2 + 1 + 1 + 1) = 4 are left without a promised
    // rarity.
    chest.numberOfTotalCards = 9;
    chest.guaranteedUncommonCards = 2;
    chest.guaranteedRareCards = 1;
    chest.guaranteedEpicCards = 1;
    chest.guaranteedLegendaryCards = 1;
    EXPECT_EQ(chest.GetCadsWithNoRarity(), 4);
}

TEST_F(Chests, TheShippedChestsOpenOverTheShippedLootAreas) {
    platform::AssetDatabase::SetContentRoot(LOOTGUARD_CONTENT_DIR);
    // Drops assets cached earlier, so what follows is loaded from the content folder just set.
    platform::AssetDatabase::Clear();
    ASSERT_TRUE(platform::AssetDatabase::InstallScenes(world).Ok()); // the layers the templates use
    // Pointers to members let one loop load each file and store it in the matching field,
    // replacing the small areas made by the fixture.
    const std::pair<LootAreaScriptable * LootAreasManager::*, const char*> fields[] = {
        {&LootAreasManager::common, "Common"},
        {&LootAreasManager::uncommon, "Uncommon"},
        {&LootAreasManager::rare, "Rare"},
        {&LootAreasManager::epic, "Epic"},
        {&LootAreasManager::legendary, "Legendary"},
        {&LootAreasManager::turretBuilderUtility, "TurretBuilderUtility"},
        {&LootAreasManager::mergeSlotUtility, "MergeSlotUtility"},
        {&LootAreasManager::random1, "Random1"},
        {&LootAreasManager::random2, "Random2"},
        {&LootAreasManager::random3, "Random3"},
        {&LootAreasManager::random4, "Random4"},
        {&LootAreasManager::random5, "Random5"},
        {&LootAreasManager::firebolt, "Firebolt"}};
    for (auto [field, name] : fields) {
        auto area = platform::AssetDatabase::LoadDataAsset<LootAreaScriptable>(std::string("lootareas/") +
                                                                               name + ".json");
        ASSERT_TRUE(area.Ok()) << area.ErrorText();
        areas->*field = area.Value();
    }
    for (const char* name : {"StageChest", "BossChest", "UncommonChest", "RareChest", "EpicChest"}) {
        auto chest =
            platform::AssetDatabase::LoadDataAsset<ChestScriptable>(std::string("chests/") + name + ".json");
        ASSERT_TRUE(chest.Ok()) << chest.ErrorText();
        // Which cards come out is random but their number is not, so the sum of the areas' card
        // counts is the fixed value to compare with.
        int expected = 0;
        for (const LootArea& a : chest.Value()->lootAreas)
            expected += a.GetCardCount();
        for (int opening = 0; opening < 20; ++opening) {
            int copies = 0;
            for (const RewardData& r : chest.Value()->CreateRewards())
                copies += r.IsCardReward() ? r.amount : 0;
            // A draw that found no card would make the total too small.
            EXPECT_EQ(copies, expected) << name;
        }
    }
    // Empty pools, randomized rarity areas and a missing manager each log a warning, so none at
    // all means the shipped data took no fallback.
    EXPECT_EQ(log.Count(LogLevel::WARNING), 0u);
    platform::AssetDatabase::Clear();
}

} // namespace
} // namespace game
