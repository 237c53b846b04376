// The card views on the shipped card screen: a card not found yet is drawn locked and ignores
// taps, its first copies unlock it with the new-card marker, the starter card is never locked,
// and a card at the last level a save keeps reads "Max".
#include "support/CardScreenWorld.h"

#include "game/cards/TurretInfoPopup.h"
#include "game/cards/UtilityInfoPopup.h"
#include "game/economy/RewardData.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"

namespace game::test {
namespace {

// The tests change copies, levels and money through the wallet and the card manager of the loaded
// card screen, then read the widgets of a view, so they check the redraw that follows a change as
// well as the drawn state. The fixture adds nothing of its own to its base.
class TurretCardGUITest : public CardScreenWorld {};

TEST_F(TurretCardGUITest, TheScreenHoldsOneViewPerCardInItsTypesContainer) {
    TurretsCardManager& cards = *TurretsCardManager::instance;
    ASSERT_EQ(cards.GetAllCards().size(), 19u);
    // Pairs a container with the manager's list for the same card type. Child i must show list
    // entry i, so a card in the wrong container fails as surely as a missing one.
    const std::pair<platform::GameObject*, std::vector<TurretCard*>*> lists[] = {
        {cards.singleCardsWrapper.Get(), &cards.singleTargetTurrets},
        {cards.splashCardsWrapper.Get(), &cards.splashTurrets},
        {cards.freezeCardsWrapper.Get(), &cards.freezeTurrets},
        {cards.damageOverTimeCardsWrapper.Get(), &cards.damageOverTimeTurrets},
        {cards.utilityCardsWrapper.Get(), &cards.utilityCards}};
    for (const auto& [wrapper, list] : lists) {
        ASSERT_NE(wrapper, nullptr);
        // Stops here on a mismatch, because the loop below uses the list's index to pick the
        // child.
        ASSERT_EQ(wrapper->ChildCount(), list->size()) << wrapper->Path();
        for (std::size_t i = 0; i < list->size(); ++i) {
            auto* view = wrapper->GetChild(i)->GetComponent<TurretCardGUI>();
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->turretCard, (*list)[i]) << wrapper->Path() << " #" << i;
        }
    }
}

TEST_F(TurretCardGUITest, ANewCardIsLockedUntilItsFirstCopiesArrive) {
    TurretCard* card = Card(5);
    ASSERT_EQ(card->cardLevel, 1);
    // Level 1 with no copies is the state the view treats as not found yet.
    ASSERT_EQ(Wallet().GetCardCurrency(5), 0);
    TurretCardGUI* view = View(5);
    ASSERT_NE(view, nullptr);

    EXPECT_TRUE(view->IsLocked());
    EXPECT_EQ(view->turretImage->color, view->lockedColor);
    // Must be an assertion, as the next line reads the colour through this pointer.
    ASSERT_NE(view->greyScaleMaterial, nullptr);
    EXPECT_EQ(view->cardlevelStarImage->color, view->greyScaleMaterial->color);
    EXPECT_FALSE(Shown(view->cardNameText));
    EXPECT_FALSE(Shown(view->cardLevelText));
    EXPECT_FALSE(Shown(view->progressText));
    EXPECT_TRUE(view->lockedIcon->ActiveSelf());
    // The button still accepts the tap while the card is locked, so only the empty popup list
    // shows that it was ignored.
    EXPECT_TRUE(view->infoButton->Click());
    EXPECT_TRUE(platform::PopupService::instance->OpenPopups().empty()) << "a locked card opens nothing";

    // Card 1 is never locked, so its star gives the normal look to compare with.
    const platform::Color starLook = View(1)->cardlevelStarImage->color;
    // The copy arrives as a reward because that path announces new cards, which the marker checked
    // below depends on.
    Wallet().RewardPlayer({RewardData(5, card->rarity, CurrencyType::NONE, 1)});
    EXPECT_FALSE(view->IsLocked());
    EXPECT_EQ(view->turretImage->color, platform::Color::White());
    EXPECT_EQ(view->cardlevelStarImage->color, starLook);
    EXPECT_TRUE(Shown(view->cardNameText));
    EXPECT_EQ(view->cardNameText->GetText(), card->turretName);
    EXPECT_EQ(view->cardLevelText->GetText(), "1");
    EXPECT_EQ(view->progressText->GetText(), "1 / 2");
    // Level 1 asks for 2 copies, so 1 copy fills 1 / 2 = 0.5 of the bar.
    EXPECT_FLOAT_EQ(view->progressBarFill->GetFillAmount(), 0.5f);
    EXPECT_FALSE(view->lockedIcon->ActiveSelf());
    EXPECT_TRUE(view->newsStar->ActiveSelf()) << "the chest's copies mark the card as new";

    view->ShowCardInfo();
    EXPECT_NE(OpenPopup<TurretInfoPopup>(), nullptr);
    EXPECT_FALSE(view->newsStar->ActiveSelf()) << "looking at the card clears the marker";
}

TEST_F(TurretCardGUITest, TheStarterCardIsNeverLockedAndAlwaysOpensTheTurretPopup) {
    // The same zero copies lock card 5 in the test above; card 1 is the exception.
    ASSERT_EQ(Wallet().GetCardCurrency(1), 0);
    TurretCardGUI* view = View(1);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->IsLocked());
    EXPECT_EQ(view->progressText->GetText(), "0 / 2");
    // Switched on by hand, since no reward has marked this card.
    view->newsStar->SetActive(true);
    EXPECT_TRUE(view->infoButton->Click());
    EXPECT_NE(OpenPopup<TurretInfoPopup>(), nullptr);
    EXPECT_TRUE(view->newsStar->ActiveSelf()) << "the starter card keeps its marker";
}

TEST_F(TurretCardGUITest, AUtilityCardOpensTheUtilityPopup) {
    // One copy unlocks the card, as a locked one would open no popup.
    SetCopies(18, 1);
    TurretCardGUI* view = View(18);
    ASSERT_NE(view, nullptr);
    view->ShowCardInfo();
    UtilityInfoPopup* info = OpenPopup<UtilityInfoPopup>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(OpenPopup<TurretInfoPopup>(), nullptr);
    EXPECT_EQ(info->descriptionText->GetText(), Card(18)->cardDescription);
}

TEST_F(TurretCardGUITest, ViewsRedrawOnLevelUpAndAtTheLastLevelReadMax) {
    TurretCard* card = Card(2);
    SetCopies(2, 2);
    // Two copies and exactly the asked price: the upgrade uses up both copies, so level 2 starts
    // at "0 / 3".
    SetSoft(card->GetNeededSoftCurrencyToUpgrade());
    TurretCardGUI* view = View(2);
    ASSERT_NE(view, nullptr);
    TurretsCardManager::instance->LevelUpCard(card);
    ASSERT_EQ(card->cardLevel, 2);
    EXPECT_EQ(view->cardLevelText->GetText(), "2");
    EXPECT_EQ(view->progressText->GetText(), "0 / 3");

    // The level is written directly to skip the upgrades in between; the change of copies after it
    // brings the view up to date before its texts are read.
    card->cardLevel = TurretsCardManager::MAX_CARD_LEVEL;
    SetCopies(2, 5);
    EXPECT_EQ(view->progressText->GetText(), TurretCardGUI::MAX_LEVEL_TEXT);
    // The bar is full at the last level even though the card holds just 5 copies.
    EXPECT_FLOAT_EQ(view->progressBarFill->GetFillAmount(), 1.0f);
    EXPECT_EQ(view->cardLevelText->GetText(), std::to_string(TurretsCardManager::MAX_CARD_LEVEL));
    // A level past the last one a save keeps would come back lower on the next start.
    SetCopies(2, TurretsCardManager::MAX_CARD_LEVEL + 1);
    // Copies and money are both supplied so that the level cap is what refuses the upgrade. The
    // copies needed were 2 at level 1 and 3 at level 2, hence the last level plus one here.
    SetSoft(card->GetNeededSoftCurrencyToUpgrade());
    TurretsCardManager::instance->LevelUpCard(card);
    EXPECT_EQ(card->cardLevel, TurretsCardManager::MAX_CARD_LEVEL);
    EXPECT_EQ(Wallet().GetCardCurrency(2), TurretsCardManager::MAX_CARD_LEVEL + 1) << "nothing spent";
}

} // namespace
} // namespace game::test
