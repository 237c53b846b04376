// Moving between the battle, the card screen and the shop from the bottom bar: one screen shown
// at a time, the others hidden by their canvas group but still active (so their managers go on
// loading and saving), the shop kept under the bar and the popups, and a missing screen reported
// once without changing what is shown.
#include "support/BattleWorld.h"

#include "game/economy/CurrencyManager.h"
#include "game/economy/TurretsCardManager.h"
#include "game/ui/ScreenNavigator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace game::test {
namespace {

// Drives the navigator both through the bottom bar's real buttons and through its own calls, then
// looks at the screens under Canvas by name to see which one is shown. Screens are looked up
// afresh on each check, because some tests destroy or create one midway and a kept pointer would
// dangle. The navigator is reached through its static instance, which exists only once the battle
// scene is loaded, so SetUp loads first and stops the test if it is absent.
class ScreenNavigatorTest : public BattleWorld {
protected:
    void SetUp() override {
        LoadBattle();
        ASSERT_NE(ScreenNavigator::instance, nullptr);
    }
    static ScreenNavigator& Bar() { return *ScreenNavigator::instance; }
    static platform::GameObject* Screen(const char* name) {
        return platform::GameObject::Find(std::string("Canvas/") + name);
    }
    static bool Shown(const char* name) { return ScreenNavigator::IsScreenShown(Screen(name)); }
    static platform::Button* BarButton(const char* name) {
        // A wrong path gives null here instead of a crash, and the caller's assertion then names
        // the button through its trace.
        platform::GameObject* o = platform::GameObject::Find(std::string("Canvas/BottomBar/") + name);
        return o != nullptr ? o->GetComponent<platform::Button>() : nullptr;
    }
};

TEST_F(ScreenNavigatorTest, TheBarButtonsShowOneScreenAtATime) {
    EXPECT_EQ(Bar().GetCurrentScreen(), ScreenNavigator::BATTLE_SCREEN);
    EXPECT_TRUE(Shown("BattleScreen"));
    EXPECT_FALSE(Shown("CardsScreen"));
    struct Case {
        const char* button;
        const char* shown;
    };
    // The card screen comes up twice, so a screen that has been hidden must also be able to come
    // back.
    for (const Case& c : {Case{"TurretsButton", "CardsScreen"}, Case{"ShopButton", "ShopScreen"},
                          Case{"BattleButton", "BattleScreen"}, Case{"TurretsButton", "CardsScreen"}}) {
        SCOPED_TRACE(c.button);
        platform::Button* button = BarButton(c.button);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->Click());
        for (const char* screen : {"BattleScreen", "CardsScreen", "ShopScreen"}) {
            platform::GameObject* object = Screen(screen);
            ASSERT_NE(object, nullptr) << screen;
            EXPECT_EQ(Shown(screen), std::string(screen) == c.shown) << screen;
            EXPECT_TRUE(object->ActiveInHierarchy()) << screen << " is hidden, never switched off";
            const auto* group = object->GetComponent<platform::CanvasGroup>();
            ASSERT_NE(group, nullptr);
            // Being seen and taking input are checked apart: a hidden screen that still allowed
            // interaction could react to clicks meant for the one on show.
            EXPECT_EQ(platform::CanvasGroup::AllowsInteraction(object), std::string(screen) == c.shown);
        }
    }
}

TEST_F(ScreenNavigatorTest, AHiddenCardScreenStillFollowsTheWallet) {
    Bar().ShowBattleScreen();
    TurretsCardManager& cards = *TurretsCardManager::instance;
    // Adding the difference brings the balance to exactly 250 whatever the save started with; from
    // 100, for instance, it adds 150.
    CurrencyManager::instance->ModifySoftCurrency(250 - CurrencyManager::instance->GetSoftCurrency());
    // The label is read only after a frame has run, with the battle still the screen on show.
    Step();
    ASSERT_NE(cards.softCurrencyText.Get(), nullptr);
    // The label holds its sprite tag as plain text in front of the number, so the tag is part of
    // the comparison.
    EXPECT_EQ(cards.softCurrencyText->GetText(), "<sprite=1>250");
}

TEST_F(ScreenNavigatorTest, AShopScreenAddedLateStillSitsUnderTheBarAndThePopups) {
    // The loaded shop goes first, so the only "ShopScreen" left to find is the one created next,
    // as the newest child of the bar's parent.
    platform::DestroyImmediate(Screen("ShopScreen"));
    platform::GameObject* shop =
        platform::GameObject::Create("ShopScreen", Screen("BottomBar")->GetParent(), true);
    ASSERT_TRUE(Bar().ShowScreen(ScreenNavigator::SHOP_SCREEN));
    EXPECT_TRUE(ScreenNavigator::IsScreenShown(shop));
    EXPECT_FALSE(Shown("BattleScreen"));
    // Added after the bar (and after the popups), it moves under the bar and the popups.
    EXPECT_LT(shop->GetSiblingIndex(), Screen("BottomBar")->GetSiblingIndex());
    // A lower sibling index means further underneath. Checking the bar alone would not do, since
    // the popups have a place of their own in the same order.
    EXPECT_LT(shop->GetSiblingIndex(), Screen("Popups")->GetSiblingIndex());
}

TEST_F(ScreenNavigatorTest, AMissingScreenIsReportedOnceAndChangesNothing) {
    // The card screen is shown once and then destroyed, so the navigator has to cope with a screen
    // it has already used, not just one it never met.
    Bar().ShowCardsScreen();
    platform::DestroyImmediate(Screen("CardsScreen"));
    Bar().ShowBattleScreen();
    EXPECT_FALSE(Bar().ShowScreen(ScreenNavigator::CARDS_SCREEN));
    EXPECT_FALSE(Bar().ShowScreen(ScreenNavigator::CARDS_SCREEN));
    EXPECT_EQ(Bar().GetCurrentScreen(), ScreenNavigator::BATTLE_SCREEN);
    EXPECT_TRUE(Shown("BattleScreen"));
    int reports = 0;
    // The whole log is counted, so the one report allowed covers the return to the battle as well
    // as both failed requests. Each comparison adds 1 or 0.
    for (const platform::LogLine& line : log.Lines())
        reports += line.level == platform::LogLevel::WARNING &&
                   line.text.find("there is no screen \"CardsScreen\"") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

} // namespace
} // namespace game::test
