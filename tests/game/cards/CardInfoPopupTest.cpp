// Selecting and levelling cards from their information popups: the stats grid (the damage gain
// of the next level, not its damage), the copies bar, and presses that are refused with a
// floating message when copies or nails are short, or that level the card and say so.
#include "support/CardScreenWorld.h"

#include "game/board/MergePlane.h"
#include "game/cards/CardUpgradeFeedback.h"
#include "game/cards/TurretInfoPopup.h"
#include "game/cards/UtilityInfoPopup.h"
#include "platform/ui/Button.h"

namespace game::test {
namespace {

class CardInfoPopupTest : public CardScreenWorld {
protected:
    TurretInfoPopup* OpenTurretPopup(int id) {
        TurretCardGUI* view = View(id);
        if (view == nullptr) return nullptr;
        view->ShowCardInfo();
        return OpenPopup<TurretInfoPopup>();
    }
    static std::vector<std::string> GridLines(const TurretInfoPopup& popup) {
        std::vector<std::string> out;
        for (const auto& cell : popup.grid->Children())
            if (cell->ActiveSelf() && !cell->IsDestroying())
                out.push_back(cell->GetComponent<platform::Text>()->GetText());
        return out;
    }
};

TEST_F(CardInfoPopupTest, TheGridShowsTheStatsAndTheGainOfTheNextLevel) {
    TurretCard* card = Card(1);
    card->cardLevel = 3;
    TurretInfoPopup* popup = OpenTurretPopup(1);
    ASSERT_NE(popup, nullptr);
    const int now = card->GetLevelDamage(3);
    const int gain = card->GetLevelDamage(4) - now;
    ASSERT_GT(gain, 0);
    ASSERT_LT(gain, card->GetLevelDamage(4)) << "the fixture must tell the gain from the next damage";
    EXPECT_EQ(GridLines(*popup),
              (std::vector<std::string>{
                  "Damage: " + std::to_string(now) + " <color=#43FF39>+ " + std::to_string(gain) + "</color>",
                  "Range: " + std::to_string(card->cardRange) + " ",
                  "Rate Of Fire: " + std::to_string(card->cardRateOfFire) + " ", "Has Splash: No"}));
    EXPECT_EQ(popup->turretName->GetText(), card->turretName);
    EXPECT_EQ(popup->selectButtonText->GetText(), "Selected");
    EXPECT_FALSE(popup->selectButton->IsInteractable()) << "the selected card cannot be selected again";
}

TEST_F(CardInfoPopupTest, UpgradeIsRefusedWithFeedbackUntilCopiesAndNailsSuffice) {
    TurretCard* card = Card(1);
    card->cardLevel = 2;
    const int price = card->GetNeededSoftCurrencyToUpgrade();
    struct Case {
        const char* name;
        int copies;
        int soft;
        std::string feedback;
    };
    for (const Case& c : {Case{"no copies", 2, price, CardUpgradeFeedback::NOT_ENOUGH_CARDS_TEXT},
                          Case{"nails short", 3, price - 1, CardUpgradeFeedback::NOT_ENOUGH_NAILS_TEXT}}) {
        SCOPED_TRACE(c.name);
        SetCopies(1, c.copies);
        SetSoft(c.soft);
        TurretInfoPopup* popup = OpenTurretPopup(1);
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(popup->canUpgrade);
        EXPECT_EQ(popup->upgradeButtonText->GetText(), "<sprite=1> " + std::to_string(price));
        EXPECT_EQ(popup->upgradeButton->targetGraphic->sprite, popup->unavailableSprite);
        EXPECT_TRUE(popup->upgradeButton->Click()) << "the press is heard, so it can be answered";
        EXPECT_EQ(card->cardLevel, 2);
        EXPECT_EQ(Wallet().GetCardCurrency(1), c.copies);
        EXPECT_EQ(Wallet().GetSoftCurrency(), c.soft);
        EXPECT_EQ(FloatingText(), c.feedback);
        popup->Close();
        Step();
    }
}

TEST_F(CardInfoPopupTest, AnUpgradeSpendsLevelsTheCardSaysSoAndRedrawsThePopup) {
    TurretCard* card = Card(1);
    card->cardLevel = 2;
    const int price = card->GetNeededSoftCurrencyToUpgrade();
    SetCopies(1, 3);
    SetSoft(price + 7);
    TurretInfoPopup* popup = OpenTurretPopup(1);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->progressBarText->GetText(), "3/3");
    EXPECT_FLOAT_EQ(popup->progressBarForeground->GetFillAmount(), 1.0f);
    EXPECT_TRUE(popup->hasEnoughCards);
    EXPECT_TRUE(popup->upgradeIcon->ActiveSelf());
    ASSERT_TRUE(popup->canUpgrade);

    ASSERT_TRUE(popup->upgradeButton->Click());
    EXPECT_EQ(card->cardLevel, 3);
    EXPECT_EQ(Wallet().GetCardCurrency(1), 0);
    EXPECT_EQ(Wallet().GetSoftCurrency(), 7);
    EXPECT_EQ(FloatingText(), card->turretName + " reached level 3!");
    EXPECT_EQ(popup->progressBarText->GetText(), "0/4") << "the popup shows the new level's needs";
    EXPECT_FALSE(popup->upgradeIcon->ActiveSelf());
    EXPECT_FALSE(popup->canUpgrade);
    EXPECT_EQ(View(1)->cardLevelText->GetText(), "3");
    Step(); // the old grid cells go at the end of the frame
    EXPECT_EQ(GridLines(*popup).size(), 4u);
}

TEST_F(CardInfoPopupTest, SelectMakesTheCardTheSelectedOneOfItsType) {
    SetCopies(3, 1);
    ASSERT_TRUE(TurretsCardManager::instance->IsCardIdSelected(1));
    TurretInfoPopup* popup = OpenTurretPopup(3);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->selectButtonText->GetText(), "Select");
    ASSERT_TRUE(popup->selectButton->Click());
    EXPECT_TRUE(TurretsCardManager::instance->IsCardIdSelected(3));
    EXPECT_FALSE(TurretsCardManager::instance->IsCardIdSelected(1)) << "one selected card per type";
    EXPECT_EQ(popup->selectButtonText->GetText(), "Selected");
    EXPECT_FALSE(popup->selectButton->IsInteractable());
}

TEST_F(CardInfoPopupTest, ACardNotFoundCannotBeSelected) {
    TurretInfoPopup* popup = OpenTurretPopup(1);
    ASSERT_NE(popup, nullptr);
    // Reached from a tool with a card the player has not found.
    popup->SetupTurretInfoCard(
        Card(4), [] { TurretsCardManager::instance->ChangeSelectedTower(Card(4)); }, [] {});
    popup->PressSelect();
    EXPECT_FALSE(TurretsCardManager::instance->IsCardIdSelected(4));
    EXPECT_EQ(FloatingText(), CardUpgradeFeedback::NOT_FOUND_TEXT);
}

TEST_F(CardInfoPopupTest, AUtilityUpgradeRaisesTheBuyMergeLevel) {
    TurretCard* card = Card(18);
    ASSERT_EQ(card->utilityAbility, TurretUtilityAbility::UPGRADE_MERGE);
    SetCopies(18, 1);
    View(18)->ShowCardInfo();
    UtilityInfoPopup* popup = OpenPopup<UtilityInfoPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->progressBarText->GetText(), "1/2");
    popup->upgradeButton->Click();
    EXPECT_EQ(FloatingText(), CardUpgradeFeedback::NOT_ENOUGH_CARDS_TEXT);

    SetCopies(18, 2);
    SetSoft(card->GetNeededSoftCurrencyToUpgrade());
    popup->Close();
    Step();
    View(18)->ShowCardInfo();
    popup = OpenPopup<UtilityInfoPopup>();
    ASSERT_NE(popup, nullptr);
    const int mergeLevel = MergePlane::instance->mergeLevel;
    ASSERT_TRUE(popup->upgradeButton->Click());
    EXPECT_EQ(card->cardLevel, 2);
    EXPECT_EQ(MergePlane::instance->mergeLevel, mergeLevel + 1);
    EXPECT_EQ(FloatingText(), card->turretName + " reached level 2!");
}

TEST_F(CardInfoPopupTest, TheCloseButtonClosesThePopup) {
    TurretInfoPopup* popup = OpenTurretPopup(1);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->closeButton->Click());
    Step();
    EXPECT_EQ(OpenPopup<TurretInfoPopup>(), nullptr);
}

} // namespace
} // namespace game::test
