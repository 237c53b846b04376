// The card collection: level-ups, the selection and its saved text, the start-up order with the
// wallet, and the card screen.
#include "game/economy/EconomyWorld.h"

#include "game/Constants.h"
#include "platform/assets/Template.h"

#include <gmock/gmock.h>

using platform::LogLevel;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace game::test {
namespace {

class CardCollection : public EconomyWorld {
protected:
    void SetUp() override {
        MakeDefaultCards();
        BuildManagers();
        Step();
    }
};

TEST_F(CardCollection, LevelUpSpendsCopiesAndSoftCurrencyOrChangesNothing) {
    TurretCard* card = Card(6); // level 1: 2 copies and 500 + 1 x 100 soft currency
    std::vector<int> levelled;
    collection->OnCardLevelUp.Subscribe([&](int id) { levelled.push_back(id); });
    struct Case {
        int copies;
        int soft;
        bool levels;
    };
    for (const Case& c : {Case{1, 1000, false}, Case{2, 599, false}, Case{2, 600, true}}) {
        card->cardLevel = 1;
        wallet->cardCurrencies[6] = c.copies;
        wallet->softCurrecy = c.soft;
        levelled.clear();
        collection->LevelUpCardById(6);
        EXPECT_EQ(card->cardLevel, c.levels ? 2 : 1) << c.copies << " " << c.soft;
        EXPECT_EQ(wallet->GetCardCurrency(6), c.levels ? 0 : c.copies);
        EXPECT_EQ(wallet->GetSoftCurrency(), c.levels ? 0 : c.soft);
        EXPECT_EQ(levelled, c.levels ? std::vector<int>{6} : std::vector<int>{});
    }
    // The price is taken from the level before it rises: level 2 costs 3 copies and 700.
    wallet->cardCurrencies[6] = 3;
    wallet->softCurrecy = 700;
    collection->LevelUpCard(card);
    EXPECT_EQ(card->cardLevel, 3);
    EXPECT_EQ(wallet->GetSoftCurrency(), 0);

    collection->LevelUpCardById(42);
    EXPECT_TRUE(log.Contains(LogLevel::INFO, "card was null "));
}

TEST_F(CardCollection, OwnershipAndLookups) {
    EXPECT_TRUE(collection->IsCardOwned(Card(1)));  // the starter card
    EXPECT_FALSE(collection->IsCardOwned(Card(2))); // level 1, no copies
    wallet->cardCurrencies[2] = 1;
    EXPECT_TRUE(collection->IsCardOwned(Card(2)));
    Card(6)->cardLevel = 2;
    EXPECT_TRUE(collection->IsCardOwned(Card(6)));

    EXPECT_EQ(collection->GetTurretCard(TurretCardType::UTILITY, 0), nullptr);
    ASSERT_NE(collection->GetTurretsOfType(TurretCardType::UTILITY), nullptr);
    EXPECT_EQ(collection->GetTurretsOfType(TurretCardType::UTILITY)->size(), 1u);
    EXPECT_EQ(collection->GetTurretCard(TurretCardType::SINGLE_TARGET, 1), Card(2));
    EXPECT_EQ(collection->GetTurretCard(TurretCardType::SINGLE_TARGET, 2), nullptr);
    EXPECT_EQ(collection->GetCardsByRarity(TurretCardRarity::COMMON),
              (std::vector<TurretCard*>{Card(1), Card(6)}));
    // Single target, splash, freeze, damage over time, then utility.
    std::vector<int> order;
    for (TurretCard* card : collection->GetAllCards())
        order.push_back(card->DefId);
    EXPECT_THAT(order, ElementsAre(1, 2, 6, 10, 18));
}

TEST_F(CardCollection, ChangingTheSelectedCardReplacesItInPlaceOrAppends) {
    collection->ChangeSelectedTower(Card(6));
    collection->ChangeSelectedTower(Card(2));
    EXPECT_THAT(SelectedIds(), ElementsAre(2, 6));
    collection->ChangeSelectedTower(Card(18));
    EXPECT_THAT(SelectedIds(), ElementsAre(2, 6));
    EXPECT_TRUE(collection->IsCardIdSelected(6));
    EXPECT_FALSE(collection->IsCardIdSelected(1));
    EXPECT_EQ(collection->GetSelectedTurretIdsForSave(), "2;6;");
    EXPECT_TRUE(log.Contains(LogLevel::INFO, "selected turred ids: 2;6;"));
    collection->selectedCards.clear();
    EXPECT_EQ(collection->GetSelectedTurretIdsForSave(), "");
}

TEST_F(CardCollection, TheListACardSitsInIsItsType) {
    // A card whose own type disagrees with its list is reported and counts as the list's type.
    TurretCard* stray = MakeCard(14, TurretCardType::SINGLE_TARGET);
    auto object = std::make_unique<platform::GameObject>("Second");
    auto* second = object->AddComponent<TurretsCardManager>();
    second->freezeTurrets.push_back(stray);
    world.Adopt(std::move(object));
    EXPECT_EQ(stray->type, TurretCardType::FREEZE);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::WARNING, "card 14"));
    EXPECT_EQ(TurretsCardManager::instance, collection); // the first one stays the instance
}

// The saved selection text, read at the first frame.
class SavedSelection : public EconomyWorld {
protected:
    std::vector<int> LoadWith(const char* saved) {
        if (saved != nullptr) Prefs().SetString(Constants::SELECTED_TURRETS, saved);
        MakeDefaultCards();
        MakeCard(3, TurretCardType::SINGLE_TARGET, TurretCardRarity::RARE);
        MakeCard(7, TurretCardType::SPLASH, TurretCardRarity::RARE);
        BuildManagers();
        Step();
        return SelectedIds();
    }
};

TEST_F(SavedSelection, EachIdFollowedBySemicolonAndTheEmptyLastPieceIsUnparsable) {
    EXPECT_THAT(LoadWith("3;7;"), ElementsAre(3, 7));
    EXPECT_TRUE(log.Contains(LogLevel::INFO, "parsed turred id: 3"));
    int unparsable = 0;
    for (const auto& line : log.Lines())
        unparsable += line.text == "couldn't parse ";
    EXPECT_EQ(unparsable, 1);
}

TEST_F(SavedSelection, AMissingKeySelectsTheStarterCard) {
    EXPECT_THAT(LoadWith(nullptr), ElementsAre(1));
}

TEST_F(SavedSelection, UnknownIdsAreSkipped) {
    EXPECT_THAT(LoadWith("x;42;7"), ElementsAre(7));
}

// The saved ids are appended as they are: a second card of a type stays selected (it used to be
// dropped with a warning). A utility card is still refused: it builds no turret in play.
TEST_F(SavedSelection, IsRestoredAsSavedWithTwoCardsOfATypeButNoUtilityCard) {
    EXPECT_THAT(LoadWith("18;3;2;7;"), ElementsAre(3, 2, 7));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::WARNING, "card 18 is a utility card"));
    EXPECT_EQ(collection->GetSelectedTurretIdsForSave(), "3;2;7;");
}

// An empty saved text is an empty selection (the starter card used to be put in its place); the
// first copies of a level-1 card then select it, the starter card included.
TEST_F(SavedSelection, AnEmptySavedTextIsAnEmptySelectionUntilCopiesSelectACard) {
    EXPECT_THAT(LoadWith(""), IsEmpty());
    wallet->ModifyCardCurrency(1, 1);
    EXPECT_THAT(SelectedIds(), ElementsAre(1));
}

// Whichever manager starts first, the saved selection is in before the saved copies are
// applied, so a level-1 card with copies does not select itself beside its type's saved card.
class StartUpOrder : public EconomyWorld, public ::testing::WithParamInterface<bool> {};

TEST_P(StartUpOrder, KeepsOneSelectedCardPerType) {
    Prefs().SetString(Constants::SELECTED_TURRETS, "2;6;");
    Prefs().SetInt("turret_card_level_2", 2);
    Prefs().SetInt("turret_card_count_1", 1);  // the starter card, still level 1, with a copy
    Prefs().SetInt("turret_card_count_10", 1); // a new card of a type with nothing selected
    MakeDefaultCards();
    BuildManagers(/*walletFirst=*/GetParam());
    Step();
    EXPECT_THAT(SelectedIds(), ElementsAre(2, 6, 10));
    EXPECT_EQ(wallet->GetCardCurrency(1), 1);
    Step(3);
    EXPECT_THAT(SelectedIds(), ElementsAre(2, 6, 10));
}

INSTANTIATE_TEST_SUITE_P(EitherManagerFirst, StartUpOrder, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WalletFirst" : "CardsFirst"; });

TEST_F(CardCollection, TheCardScreenGetsOneViewPerCardUnderItsTypesContainer) {
    platform::Template view("test/CardView.json", {{"name", "CardView"}});
    std::vector<platform::GameObject*> wrappers;
    for (const char* name : {"Utility", "Single", "Splash", "Freeze", "Dot"}) {
        auto wrapper = std::make_unique<platform::GameObject>(name);
        wrappers.push_back(world.Adopt(std::move(wrapper)));
    }
    collection->turretCardTemplate = &view;
    collection->utilityCardsWrapper = wrappers[0];
    collection->singleCardsWrapper = wrappers[1];
    collection->splashCardsWrapper = wrappers[2];
    collection->freezeCardsWrapper = wrappers[3];
    collection->damageOverTimeCardsWrapper = wrappers[4];
    collection->CreateCards();
    std::vector<std::size_t> counts;
    for (platform::GameObject* wrapper : wrappers)
        counts.push_back(wrapper->ChildCount());
    EXPECT_THAT(counts, ElementsAreArray({1u, 2u, 1u, 0u, 1u}));
    EXPECT_EQ(wrappers[1]->GetChild(0)->GetName(), "CardView");
}

} // namespace
} // namespace game::test
