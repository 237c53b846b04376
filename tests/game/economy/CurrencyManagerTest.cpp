// The wallet: balances, events, sufficiency, card copies, crediting rewards and loading.
#include "game/economy/EconomyWorld.h"

#include "game/Constants.h"
#include "platform/assets/Template.h"
#include "platform/services/Popup.h"
#include "platform/services/PopupService.h"

#include <gmock/gmock.h>

using platform::LogLevel;
using ::testing::ElementsAre;

namespace game::test {
namespace {

// Gives each test a loaded wallet with the default cards. Tests that check events call Record
// first and then compare the whole list, which catches a surplus event as well as a missing one.
class Wallet : public EconomyWorld {
protected:
    // The cards must exist before the managers are built, and Step then runs the first frame, in
    // which the wallet loads. Events raised by loading are therefore over before a test calls
    // Record.
    void SetUp() override {
        MakeDefaultCards();
        BuildManagers();
        Step();
    }
    // Every event of the wallet, as "name value" lines in the order raised.
    void Record() {
        // The handlers outlive this call, so they keep a pointer to the member vector and not to a
        // local.
        std::vector<std::string>* out = &events;
        wallet->OnPremiumChange.Subscribe([out](int v) { out->push_back("premium " + std::to_string(v)); });
        wallet->OnSoftChange.Subscribe([out](int v) { out->push_back("soft " + std::to_string(v)); });
        wallet->OnGoldChange.Subscribe([out](int v) { out->push_back("gold " + std::to_string(v)); });
        wallet->OnCardCurrencyChange.Subscribe([out](int v) { out->push_back("card " + std::to_string(v)); });
        wallet->OnNewCards.Subscribe([out](int v) { out->push_back("new " + std::to_string(v)); });
    }
    std::vector<std::string> events;
};

TEST_F(Wallet, ChangesRaiseTheNewTotalAndNeverRefuse) {
    Record();
    // There is no lower limit: taking 5 from an empty balance leaves -5. Callers that must not
    // overspend have to ask HasEnoughCurrency first.
    wallet->ModifyGold(-5);
    wallet->ModifyCurrency(CurrencyType::PREMIUM, 7);
    wallet->ModifyCurrency(CurrencyType::SOFT, 3);
    wallet->AddCurrency(CurrencyType::SOFT, 2);
    // NONE belongs to no balance, so it changes nothing and raises no event.
    wallet->ModifyCurrency(CurrencyType::NONE, 10);
    // Events carry the new total and not the change: adding 2 to 3 soft currency reports 5.
    EXPECT_THAT(events, ElementsAre("gold -5", "premium 7", "soft 3", "soft 5"));
    EXPECT_EQ(wallet->GetGold(), -5);
    // The log texts are compared as they stand, odd spelling included, so rewording one in the
    // wallet breaks this test.
    EXPECT_TRUE(log.Contains(LogLevel::INFO, "modifing PREMIUM | 7"));
    EXPECT_TRUE(log.Contains(LogLevel::INFO, "modifiyng premium currency by 7"));
}

TEST_F(Wallet, SufficiencyIsAtLeastTheAmountAndNeverForNone) {
    wallet->ModifyGold(10);
    wallet->ModifySoftCurrency(3);
    struct Case {
        CurrencyType type;
        int amount;
        bool enough;
    };
    // With 10 gold, 3 soft and 0 premium, an amount equal to the balance is enough and one more is
    // not. NONE is refused even for 0 and -100, where a plain comparison with a zero balance would
    // pass.
    const Case cases[] = {{CurrencyType::GOLD, 10, true},   {CurrencyType::GOLD, 11, false},
                          {CurrencyType::SOFT, 3, true},    {CurrencyType::SOFT, 4, false},
                          {CurrencyType::PREMIUM, 0, true}, {CurrencyType::PREMIUM, 1, false},
                          {CurrencyType::NONE, 0, false},   {CurrencyType::NONE, -100, false}};
    for (const Case& c : cases)
        EXPECT_EQ(wallet->HasEnoughCurrency(c.type, c.amount), c.enough)
            << static_cast<int>(c.type) << " " << c.amount;
    EXPECT_TRUE(wallet->HasGold(10));
    EXPECT_FALSE(wallet->HasSoftCurrency(4));
    EXPECT_EQ(CurrencyManager::GetCurrencyName(CurrencyType::PREMIUM), "Gems");
    EXPECT_EQ(CurrencyManager::GetCurrencyName(CurrencyType::SOFT), "Nails");
    EXPECT_EQ(CurrencyManager::GetCurrencyName(CurrencyType::GOLD), "Gold");
    EXPECT_EQ(CurrencyManager::GetCurrencyName(CurrencyType::NONE), "");
}

TEST_F(Wallet, CardCopiesOfferTheFirstCopiesOfANewTurretCardToTheSelection) {
    ASSERT_THAT(SelectedIds(), ElementsAre(1));
    Record();
    // An amount of 0 and an unknown id raise no event, which is why five calls leave three entries
    // in the list.
    wallet->ModifyCardCurrency(6, 0);  // nothing at all
    wallet->ModifyCardCurrency(6, 2);  // level 1, no copies, splash has no selected card
    wallet->ModifyCardCurrency(2, 1);  // single target has card 1 already
    wallet->ModifyCardCurrency(18, 3); // a utility card is never selected
    wallet->ModifyCardCurrency(99, 1); // not a card of the collection
    EXPECT_THAT(SelectedIds(), ElementsAre(1, 6));
    EXPECT_THAT(events, ElementsAre("card 6", "card 2", "card 18"));
    EXPECT_EQ(wallet->GetCardCurrency(6), 2);
    EXPECT_EQ(wallet->GetCardCurrency(99), 0);

    // Spent down to 0 and found again later: a card that has copies is not offered again, one
    // back at 0 copies is, but its type has a selected card by now.
    collection->ChangeSelectedTower(Card(2));
    // Card 6 keeps its place in the selection although its copies are gone.
    wallet->ModifyCardCurrency(6, -2);
    // The first copy of card 10 adds it to the selection as well, next to cards 2 and 6.
    wallet->ModifyCardCurrency(10, 1);
    EXPECT_THAT(SelectedIds(), ElementsAre(2, 6, 10));
}

TEST_F(Wallet, RewardsCreditCardsAndCurrenciesInListOrder) {
    Record();
    // Id 0 is no card of the collection, so its line is skipped without an event and the rest are
    // still credited. For card 6 the change of copies is announced before the news.
    wallet->RewardPlayer({RewardData(0, TurretCardRarity::COMMON, CurrencyType::NONE, 4),
                          RewardData(6, TurretCardRarity::COMMON, CurrencyType::NONE, 3),
                          RewardData(-1, TurretCardRarity::COMMON, CurrencyType::PREMIUM, 5),
                          RewardData(-1, TurretCardRarity::COMMON, CurrencyType::SOFT, 120)});
    EXPECT_THAT(events, ElementsAre("card 6", "new 6", "premium 5", "soft 120"));
    EXPECT_EQ(wallet->GetCardCurrency(6), 3);
    EXPECT_THAT(SelectedIds(), ElementsAre(1, 6));
    EXPECT_TRUE(log.Contains(LogLevel::INFO, "Rewarding player with: -1 | $SOFT | $120"));
}

// A chest with one plain loot area and soft currency, for the opening paths.
class ChestOpening : public Wallet {
protected:
    // The base must run first, as it builds the wallet. The chest gets no loot areas, so opening
    // it gives exactly one line of 40 soft currency.
    void SetUp() override {
        Wallet::SetUp();
        chest.chestName = "Test Chest";
        chest.chanceToGetSoftCurrency = 1.0f;
        chest.softMin = chest.softMax = 40;
    }
    ChestScriptable chest;
};

TEST_F(ChestOpening, WithoutARewardsPopupTheRewardsAreCreditedAndNothingIsShown) {
    std::vector<RewardData> credited = wallet->CreateRewardsScreen(&chest);
    ASSERT_EQ(credited.size(), 1u);
    EXPECT_EQ(wallet->GetSoftCurrency(), 40);
    EXPECT_EQ(log.Count(LogLevel::ERROR), 0u);

    // Now a popup service exists but knows no templates. The rewards must be credited all the
    // same: 40 + 40 = 80.
    auto serviceObject = std::make_unique<platform::GameObject>("Popups");
    serviceObject->AddComponent<platform::PopupService>();
    world.Adopt(std::move(serviceObject));
    wallet->CreateRewardsScreen(&chest);
    EXPECT_EQ(wallet->GetSoftCurrency(), 80);
    EXPECT_TRUE(platform::PopupService::instance->OpenPopups().empty());
    EXPECT_EQ(log.Count(LogLevel::ERROR), 0u);
}

TEST_F(ChestOpening, ARewardsPopupIsShownAfterTheRewardsAreCredited) {
    // The smallest template that works here: a name and a Popup component.
    platform::Template popupTemplate("test/RewardsPopup.json",
                                     {{"name", "RewardsPopup"}, {"components", {{{"type", "Popup"}}}}});
    auto serviceObject = std::make_unique<platform::GameObject>("Popups");
    serviceObject->AddComponent<platform::PopupService>()->popupTemplates.push_back(&popupTemplate);
    world.Adopt(std::move(serviceObject));
    // A start value no real count would have, so the check for 0 also fails if the event is never
    // raised.
    std::size_t openWhenCredited = 99;
    // Looks at the open popups at the moment the money is credited, which is what proves the
    // order.
    wallet->OnSoftChange.Subscribe(
        [&](int) { openWhenCredited = platform::PopupService::instance->OpenPopups().size(); });
    wallet->CreateRewardsScreen(&chest);
    EXPECT_EQ(openWhenCredited, 0u);
    auto open = platform::PopupService::instance->OpenPopups();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->GetGameObject()->GetName(), "RewardsPopup");
    EXPECT_EQ(wallet->GetSoftCurrency(), 40);
    // A null chest gives an empty list and a warning, not a crash.
    EXPECT_EQ(wallet->CreateRewardsScreen(nullptr).size(), 0u);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::WARNING, "no chest given"));
}

// Loading, with the saved game written before the managers' first frame.
class WalletLoading : public EconomyWorld {
protected:
    // Record has to come between BuildManagers and Step: before it there is no wallet to subscribe
    // to, and after it the loading events have already been raised.
    void Load() {
        MakeDefaultCards();
        BuildManagers();
        Record();
        Step();
    }
    void Record() {
        wallet->OnPremiumChange.Subscribe(
            [this](int v) { events.push_back("premium " + std::to_string(v)); });
        wallet->OnSoftChange.Subscribe([this](int v) { events.push_back("soft " + std::to_string(v)); });
        wallet->OnGoldChange.Subscribe([this](int v) { events.push_back("gold " + std::to_string(v)); });
        wallet->OnCardCurrencyChange.Subscribe(
            [this](int v) { events.push_back("card " + std::to_string(v)); });
    }
    std::vector<std::string> events;
};

TEST_F(WalletLoading, AnEmptyStoreLoadsZerosAndAnnouncesThemOnce) {
    Load();
    // Balances are announced even when they are 0, whereas cards without copies raise nothing.
    EXPECT_THAT(events, ElementsAre("premium 0", "soft 0", "gold 0"));
    // The wallet keeps an entry for each card of the collection, also at 0 copies.
    EXPECT_EQ(wallet->GetCardCurrencies().size(), cards.size());
    for (auto& card : cards)
        EXPECT_EQ(card->cardLevel, 1) << card->DefId;
    EXPECT_THAT(SelectedIds(), ElementsAre(1));
    EXPECT_TRUE(wallet->HasLoaded());
}

TEST_F(WalletLoading, SavedBalancesLevelsAndCopiesComeBack) {
    Prefs().SetInt(Constants::SAVE_PREMIUM_CURRENCY, 5);
    Prefs().SetInt(Constants::SAVE_SOFT_CURRENCY, 700);
    Prefs().SetInt(Constants::SAVE_GOLD_CURRENCY, 12);
    // Copies and levels are stored under keys that end in the card's id.
    Prefs().SetInt("turret_card_count_6", 3);
    Prefs().SetInt("turret_card_count_99", 8); // a card that no longer exists
    Prefs().SetInt("turret_card_level_2", 3);
    Prefs().SetInt("turret_card_level_1", 0); // the starter card never loads level 0
    Prefs().SetString(Constants::SELECTED_TURRETS, "2;");
    Load();
    // Card 99 raises no event, as its saved copies are ignored.
    EXPECT_THAT(events, ElementsAre("premium 5", "soft 700", "gold 12", "card 6"));
    EXPECT_EQ(wallet->GetCardCurrency(6), 3);
    EXPECT_EQ(wallet->GetCardCurrency(99), 0);
    EXPECT_EQ(Card(2)->cardLevel, 3);
    EXPECT_EQ(Card(1)->cardLevel, 1);
    // Card 2 comes from the saved selection. Card 6 joins because it was loaded with copies and
    // its type had no selected card; card 1 stays out, since card 2 holds the single target place.
    EXPECT_THAT(SelectedIds(), ElementsAre(2, 6));
}

TEST_F(WalletLoading, TheGoldLabelFollowsGold) {
    auto label = std::make_unique<platform::GameObject>("GoldLabel", true);
    platform::Text* text = label->AddComponent<platform::Text>();
    world.Adopt(std::move(label));
    Prefs().SetInt(Constants::SAVE_GOLD_CURRENCY, 1500);
    MakeDefaultCards();
    BuildManagers();
    // The label must be set before Step, because loading the gold writes its first text.
    wallet->gameGoldAmountText = text;
    Step();
    EXPECT_EQ(text->GetText(), "<sprite=0>1.5K");
    // 1500 - 1499 leaves 1, which is shown without the K used from the thousands.
    wallet->ModifyGold(-1499);
    EXPECT_EQ(text->GetText(), "<sprite=0>1");
}

} // namespace
} // namespace game::test
