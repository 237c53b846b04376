// The bot on the card screen, as a player would: it levels up a selected card once the copies and
// the nails are there (and not before), and builds from a stronger card it has found.
#include "support/BattleWorld.h"

#include "game/bot/Bot.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/TurretsCardManager.h"

namespace game::test {
namespace {

class BotProgression : public BattleWorld {
protected:
    void SetUp() override {
        LoadBattle();
        bot = platform::GameObject::Create("Bot")->AddComponent<Bot>();
    }
    static TurretCard* Card(int id) { return TurretsCardManager::instance->GetTurretCardById(id); }
    static CurrencyManager& Wallet() { return *CurrencyManager::instance; }
    Bot* bot = nullptr;
};

TEST_F(BotProgression, LevelsASelectedCardOnlyWhenCopiesAndNailsAllow) {
    TurretCard* starter = Card(1);
    ASSERT_TRUE(TurretsCardManager::instance->IsCardIdSelected(1));
    const int price = starter->GetNeededSoftCurrencyToUpgrade();
    Wallet().ModifyCardCurrency(1, 2);
    Wallet().ModifySoftCurrency(price - 1 - Wallet().GetSoftCurrency());
    bot->Think();
    EXPECT_EQ(starter->cardLevel, 1) << "one nail short";
    Wallet().ModifySoftCurrency(1);
    bot->Think();
    EXPECT_EQ(starter->cardLevel, 2);
    EXPECT_EQ(Wallet().GetSoftCurrency(), 0);
    EXPECT_EQ(Wallet().GetCardCurrency(1), 0);
}

TEST_F(BotProgression, SelectsTheStrongerCardItFoundForAType) {
    TurretCard* found = Card(5); // the legendary single-target card
    ASSERT_GT(found->GetLevelDamage(1), Card(1)->GetLevelDamage(1));
    Wallet().ModifyCardCurrency(5, 1);
    ASSERT_FALSE(TurretsCardManager::instance->IsCardIdSelected(5)) << "its type has a selected card already";
    bot->Think();
    EXPECT_TRUE(TurretsCardManager::instance->IsCardIdSelected(5));
    EXPECT_FALSE(TurretsCardManager::instance->IsCardIdSelected(1)) << "one selected card per type";
}

} // namespace
} // namespace game::test
