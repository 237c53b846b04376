// The shop on the shipped content: each kind of item bought with enough and with too little
// currency, the free chest and the free gems claimed by video with each outcome of the network,
// their cooldowns on wall time, across a restart and a pause, and the free-chest banner.
#include "ShopWorld.h"

#include "game/battle/FloatingNotificationTextBehaviour.h"
#include "game/economy/ChestScriptable.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

#include <gmock/gmock.h>

namespace game::test {
namespace {

using platform::Button;

class ShopTest : public ShopWorld {
protected:
    std::string Label(const platform::Ref<platform::Text>& label) { return label.Get()->GetText(); }
    // Returns whatever the floating text holds at the moment, so it has to be read after the
    // action whose message is being checked.
    std::string Notice() {
        auto* text = platform::GameObject::Find("Canvas/FloatingText")->GetComponent<platform::Text>();
        return text->GetText();
    }
};

TEST_F(ShopTest, BuildsOneViewPerAssetWithTheFixedFreeItemNames) {
    StartGame();
    EXPECT_EQ(Shop().specialOfferItems.size(), 1u);
    EXPECT_EQ(Shop().chestItems.size(), 3u);
    EXPECT_EQ(Shop().premiumCurrencyItems.size(), 3u);
    EXPECT_EQ(Shop().softCurrencyItems.size(), 2u);
    // These names are more than labels: the saved cooldowns are stored under them, as in
    // "shop_item_ad_cooldown_premium_0". A different name would no longer find a player's saved
    // cooldown.
    ShopItem* chest = Item("Uncommon Chest");
    ShopItem* gems = Item("premium_0");
    ASSERT_TRUE(chest && gems);
    EXPECT_TRUE(chest->canObtainViaAd);
    EXPECT_TRUE(gems->canObtainViaAd);
    EXPECT_TRUE(chest->chestObject.Get()->ActiveSelf());
    EXPECT_FALSE(chest->premiumCurrencyObject.Get()->ActiveSelf());
    EXPECT_EQ(Label(Item("Rare Chest")->buyChestButtonText), "<sprite=2>150");
    EXPECT_EQ(Label(Item("soft_0")->buySoftCurrencyButtonText), "<sprite=2>20");
    EXPECT_EQ(Label(Item("soft_0")->softCurrencyAmount), "x500");
    // The shop screen starts hidden by its canvas group, its object active.
    EXPECT_FALSE(Shop().IsShopScreenShown());
    EXPECT_TRUE(Shop().GetGameObject()->ActiveInHierarchy());
}

TEST_F(ShopTest, EachPaidItemIsBoughtWithEnoughCurrencyAndNotWithTooLittle) {
    StartGame();
    ShowShop();
    struct Case {
        const char* item;
        // Each kind of item is bought through its own button, so every case brings a small
        // function that picks it from the view.
        Button* (*button)(ShopItem&);
        int price;
        int softGained; // at least this much soft currency when bought
    };
    // The gains are lower limits: the rare chest grants 300 to 500 soft currency and the epic
    // chest 800 to 1200, while soft_0 is a pack of 500.
    const Case cases[] = {
        {"Rare Chest", [](ShopItem& i) { return i.buyChestButton.Get(); }, 150, 300},
        {"Epic Chest", [](ShopItem& i) { return i.buySpecialOfferButton.Get(); }, 400, 800},
        {"soft_0", [](ShopItem& i) { return i.buySoftCurrencyButton.Get(); }, 20, 500},
    };
    for (const Case& c : cases) {
        // The special offer has its own lookup instead of being found by name; "Epic Chest" here
        // only selects that branch and labels the failures.
        ShopItem* item = std::string(c.item) == "Epic Chest" ? Offer() : Item(c.item);
        ASSERT_NE(item, nullptr) << c.item;
        // One short of the price is the closest amount that must be refused: 149 for the rare
        // chest, and still 149 after the click.
        SetPremium(c.price - 1);
        const int soft = Wallet().softCurrecy;
        c.button(*item)->Click();
        EXPECT_EQ(Wallet().premiumCurrency, c.price - 1) << c.item << ": too little pays nothing";
        EXPECT_EQ(Wallet().softCurrecy, soft) << c.item;

        // Adding 80 to the price leaves 80 in each case, so one expectation fits all prices. The
        // soft balance read earlier is still a valid start, because the refused click did not
        // change it.
        SetPremium(c.price + 80);
        c.button(*item)->Click();
        EXPECT_EQ(Wallet().premiumCurrency, 80) << c.item;
        EXPECT_GE(Wallet().softCurrecy, soft + c.softGained) << c.item;
        EXPECT_EQ(Label(Shop().premiumCurrencyText), "<sprite=2>80") << c.item;
        EXPECT_EQ(Label(Shop().softCurrencyText), "<sprite=1>" + std::to_string(Wallet().softCurrecy))
            << c.item;
    }
}

TEST_F(ShopTest, PaidPremiumPacksSayPurchasesAreNotAvailableAndGrantNothing) {
    StartGame();
    ShowShop();
    ShopItem* pack = Item("premium_1");
    ASSERT_NE(pack, nullptr);
    SetPremium(5);
    EXPECT_FALSE(pack->premiumCurrencyButton.Get()->Click()) << "the button is greyed out";
    EXPECT_EQ(Label(pack->premiumCurrencyButtonText), "Not available");
    // The disabled button swallows the click above, so the method is called directly to reach the
    // notice and to show that it grants nothing either.
    pack->BuyPremiumCurrency(nullptr);
    EXPECT_EQ(Wallet().premiumCurrency, 5);
    EXPECT_EQ(Notice(), ShopItem::PURCHASES_UNAVAILABLE_TEXT);
    EXPECT_EQ(Label(pack->premiumCurrencyAmount), "<sprite=2>120");
}

TEST_F(ShopTest, TheFreeChestByVideoStartsItsCooldownAndCountsDownOnWallTime) {
    StartGame();
    ShowShop();
    ShopItem* chest = Item("Uncommon Chest");
    std::vector<bool> banner;
    Shop().FreeChestStateChanged.Subscribe([&](bool available) { banner.push_back(available); });
    const int soft = Wallet().softCurrecy;
    ASSERT_TRUE(chest->buyChestButton.Get()->Click());
    Step(); // the video completes on the next frame
    EXPECT_GE(Wallet().softCurrecy, soft + 100) << "the chest was opened";
    EXPECT_THAT(banner, ::testing::ElementsAre(false));
    // One more frame lets the view redraw the label from the cooldown that has just started.
    Step();
    EXPECT_FALSE(chest->buyChestButton.Get()->interactable);
    // Slightly less than 14400 s remain and the label drops the fraction: 14399 s is 3 x 3600 + 59
    // x 60 + 59.
    EXPECT_EQ(Label(chest->buyChestButtonText), "03:59:59");
    EXPECT_EQ(chest->buyChestButton.Get()->targetGraphic.Get()->sprite, chest->disabledAdButtonImage);

    // Fast-forward does not shorten it: one second of frames at four times the speed is a second.
    platform::Time::SetTimeScale(4.0f);
    const float before = chest->adCooldown;
    // Sixty frames are one second of real time. If the cooldown used scaled time it would lose 4 s
    // here, far outside the tolerance of 0.05.
    Step(60);
    platform::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(before - chest->adCooldown, 1.0f, 0.05f);

    // A second claim during the cooldown grants nothing.
    const int softAfter = Wallet().softCurrecy;
    // Called directly because the button is disabled, so this tests the claim's own refusal during
    // the cooldown.
    chest->OpenAdChest(Shop().shopChests[0]);
    EXPECT_EQ(Wallet().softCurrecy, softAfter);

    // Half a second is 30 frames, so 40 frames pass zero and leave about ten more. The exact list
    // checked below would show a second announcement made in those frames.
    chest->adCooldown = 0.5f;
    Step(40);
    EXPECT_TRUE(chest->buyChestButton.Get()->interactable);
    EXPECT_EQ(chest->buyChestButton.Get()->targetGraphic.Get()->sprite, chest->adButtonImage);
    EXPECT_FALSE(chest->buyChestButtonText.Get()->GetGameObject()->ActiveSelf());
    EXPECT_THAT(banner, ::testing::ElementsAre(false, true)) << "announced once when it is ready again";
}

// The outcomes run in sequence on the same button, so each one that gives no reward must also
// leave the gems claimable for the next attempt.
TEST_F(ShopTest, EachAdOutcomeOfTheFreeGems) {
    StartGame();
    ShowShop();
    ShopItem* gems = Item("premium_0");
    Button* button = gems->premiumCurrencyButton.Get();
    SetPremium(0);

    network->rewardedVideoAvailable = false;
    button->Click();
    Step();
    EXPECT_EQ(Wallet().premiumCurrency, 0);
    EXPECT_LE(gems->adCooldown, 0.0f) << "a failed video starts no cooldown";
    EXPECT_EQ(Notice(), ShopItem::NO_VIDEO_TEXT);

    network->rewardedVideoAvailable = true;
    // The video now takes time instead of finishing at once, which makes it possible to close it
    // early or tap again while it shows.
    network->completeAtOnce = false;
    network->closeBeforeReward = true;
    button->Click();
    // Runs the whole length of the video at 60 frames per second, with 5 frames to spare for its
    // end to be handled.
    Step(static_cast<int>(network->videoSeconds * 60) + 5);
    EXPECT_EQ(Wallet().premiumCurrency, 0) << "closed before its end: no reward";
    // If the request stayed open, the next click would be taken for a second tap and the rest of
    // the test could not start a video.
    EXPECT_FALSE(gems->IsVideoInFlight()) << "the closed video ends the request";

    network->closeBeforeReward = false;
    // The network reports the reward twice for one video, and the extra tap below adds another
    // chance of a double grant. The balance must still end at 10, not 20.
    network->rewardEvents = 2;
    button->Click();
    button->Click(); // a second tap while the video shows
    Step(static_cast<int>(network->videoSeconds * 60) + 5);
    if (network->Card() != nullptr) network->Card()->closeButton->Click();
    Step();
    EXPECT_EQ(Wallet().premiumCurrency, 10) << "granted once";
    EXPECT_NEAR(gems->adCooldown, 7200.0f, 10.0f);
    EXPECT_FALSE(button->interactable);
}

TEST_F(ShopTest, CooldownsCarryAcrossARestartAndAClockSetBackIsClamped) {
    StartGame();
    Item("Uncommon Chest")->adCooldown = 3000.4f;
    Item("premium_0")->adCooldown = 59.7f;
    // The time away is taken off: 3000.4 - 1000 leaves about 2000 s, while 59.7 s has run out and
    // the gems are ready again.
    Restart(1000);
    EXPECT_NEAR(Item("Uncommon Chest")->adCooldown, 2000.0f, 1.0f);
    EXPECT_LE(Item("premium_0")->adCooldown, 0.0f);
    EXPECT_TRUE(Item("premium_0")->premiumCurrencyButton.Get()->interactable);

    // A saved end further away than the full cooldown: the clock was moved back.
    ASSERT_TRUE(SaveGameManager::instance->SaveAllData());
    // Far more than the full 7200 s of this item, as if the clock had been moved back after the
    // save. It is written after SaveAllData, which would otherwise replace it.
    platform::PlayerPrefs::Get().SetInt("shop_item_ad_cooldown_premium_0", 500000);
    ASSERT_TRUE(platform::PlayerPrefs::Get().Save().Ok());
    // Destroying a root changes the list, so the front is fetched anew each time instead of
    // iterating over it.
    while (!world.Roots().empty())
        platform::DestroyImmediate(world.Roots().front().get());
    platform::PlayerPrefs::Close();
    StartGame();
    // The cooldown is cut to its full length, neither dropped nor kept at 500000, so the player
    // waits at most one normal cooldown.
    EXPECT_NEAR(Item("premium_0")->adCooldown, 7200.0f, 0.1f);
    EXPECT_TRUE(
        log.ContainsSubstring(platform::LogLevel::WARNING, "premium_0: the saved cooldown of 500000 s"));
}

TEST_F(ShopTest, TheSaveWritesCooldownsInWholeSecondsAndKeepsOnesWithoutAView) {
    // Written before the game starts, so it is loaded like the entry of an item that was once in
    // the shop and has no view now.
    platform::PlayerPrefs::Get().SetInt("shop_item_ad_cooldown_Retired Chest", 800);
    ASSERT_TRUE(platform::PlayerPrefs::Get().Save().Ok());
    StartGame();
    Item("premium_0")->adCooldown = 59.7f;
    ASSERT_TRUE(SaveGameManager::instance->SaveAllData());
    // The fraction is cut off, not rounded: 59.7 is saved as 59.
    EXPECT_EQ(SavedCooldown("premium_0"), 59);
    EXPECT_EQ(SavedCooldown("Uncommon Chest"), -1) << "claimable items write nothing";
    // A single frame takes 800 to about 799.98, which is saved as 799. The 120 frames below are
    // two more seconds: 797.98, saved as 797.
    EXPECT_EQ(SavedCooldown("Retired Chest"), 799) << "kept, one frame later";
    Step(120);
    ASSERT_TRUE(SaveGameManager::instance->SaveAllData());
    EXPECT_EQ(SavedCooldown("Retired Chest"), 797) << "it runs down like the others";
}

TEST_F(ShopTest, ASceneWithoutTheShopKeepsTheSavedCooldownsRunningDown) {
    StartGame();
    Item("Uncommon Chest")->adCooldown = 1000.0f;
    ASSERT_TRUE(SaveGameManager::instance->SaveAllData());
    // From here no shop view exists to count down, so the remaining time has to be kept outside
    // the views and still reach the save.
    platform::DestroyImmediate(Shop().GetGameObject());
    ASSERT_EQ(ShopScreenManager::instance, nullptr);
    // Only the clock moves and no frame runs, so the save itself must account for the elapsed
    // time: 1000 - 300 = 700. The next 800 s exceed that, and the key is removed.
    platform::Clock::Advance(std::chrono::seconds(300));
    ASSERT_TRUE(SaveGameManager::instance->SaveAllData());
    EXPECT_EQ(SavedCooldown("Uncommon Chest"), 700);
    platform::Clock::Advance(std::chrono::seconds(800));
    ASSERT_TRUE(SaveGameManager::instance->SaveAllData());
    EXPECT_EQ(SavedCooldown("Uncommon Chest"), -1) << "run out: no key";
}

TEST_F(ShopTest, TimePausedInTheBackgroundRunsTheCooldownsDownBeforeTheResumeSave) {
    StartGame();
    ShopItem* chest = Item("Uncommon Chest");
    chest->adCooldown = 3000.0f;
    world.SetApplicationPaused(true);
    // Pausing saves by itself; the test makes no save call of its own.
    EXPECT_EQ(SavedCooldown("Uncommon Chest"), 3000);
    platform::Clock::Advance(std::chrono::seconds(500));
    // On resume the time away must be subtracted before the save is written. In the opposite order
    // the file would still hold 3000, and a player whose game ended right after would wait those
    // 500 s again.
    world.SetApplicationPaused(false);
    EXPECT_NEAR(chest->adCooldown, 2500.0f, 0.5f);
    EXPECT_EQ(SavedCooldown("Uncommon Chest"), 2500) << "the resume save has the time away";
    // A clock set back while away forgives nothing and adds nothing.
    world.SetApplicationPaused(true);
    // A negative time away counts as none: the cooldown stays at 2500, neither raised to 2700 nor
    // lowered to 2300.
    platform::Clock::Advance(std::chrono::seconds(-200));
    world.SetApplicationPaused(false);
    EXPECT_NEAR(chest->adCooldown, 2500.0f, 0.5f);
}

TEST_F(ShopTest, TheBannerOnTheShopButtonFollowsTheFreeChest) {
    // The shop hangs its banner on an object named "ShopButton", so the button has to be in the
    // scene by the time the shop looks for it.
    StartGame([] {
        auto* canvas = platform::GameObject::Find("Canvas");
        platform::GameObject::Create("ShopButton", canvas, true);
    });
    platform::StateAnimator* banner = Shop().freeChestBanner.Get();
    ASSERT_NE(banner, nullptr) << "made on the ShopButton";
    EXPECT_EQ(banner->GetGameObject()->GetParent()->GetName(), "ShopButton");
    // The free chest is claimable at the start: the first refresh announces it.
    Step();
    EXPECT_TRUE(banner->GetBool("showBanner"));
    ShowShop();
    // Showing and hiding are two separate flags, and setting one must clear the other; each state
    // is therefore checked on both.
    EXPECT_TRUE(banner->GetBool("hideBanner")) << "showing the shop hides the banner";
    EXPECT_FALSE(banner->GetBool("showBanner"));
    // Opening the shop has already hidden the banner. It is shown again so that the hidden state
    // checked below can only come from the claim.
    Shop().ShowFreeChestBanner();
    ShopItem* chest = Item("Uncommon Chest");
    chest->buyChestButton.Get()->Click();
    Step(2);
    EXPECT_TRUE(banner->GetBool("hideBanner")) << "claimed";
    EXPECT_FALSE(banner->GetBool("showBanner"));
    // 0.2 s is 12 frames, so the 30 frames that follow pass the end of the cooldown and the
    // refresh that announces it.
    chest->adCooldown = 0.2f;
    Step(30);
    EXPECT_TRUE(banner->GetBool("showBanner")) << "ready again";
    // The banner's show state plays its clip on the banner.
    Step(30);
    EXPECT_FLOAT_EQ(banner->GetComponent<platform::CanvasGroup>()->alpha, 1.0f);
}

TEST_F(ShopTest, WithoutAShopButtonTheShopSaysSoAndWorks) {
    StartGame([] { platform::DestroyImmediate(platform::GameObject::Find("ShopButton")); });
    ShowShop();
    EXPECT_EQ(Shop().freeChestBanner.Get(), nullptr);
    EXPECT_TRUE(log.ContainsSubstring(platform::LogLevel::WARNING, "no \"ShopButton\" in the scene"));
    // The claim also changes the free chest's state, which must work when there is no banner to
    // update.
    Item("Uncommon Chest")->buyChestButton.Get()->Click();
    Step(2);
    EXPECT_GT(Item("Uncommon Chest")->adCooldown, 0.0f);
}

TEST_F(ShopTest, AChestPricedInSoftCurrencyShowsItsOwnSprite) {
    StartGame();
    ShowShop();
    ChestScriptable chest;
    chest.chestName = "Nail Chest";
    chest.currencyType = CurrencyType::SOFT;
    chest.cost = 250;
    chest.isShopChest = true;
    ShopItem* item = Item("Rare Chest");
    item->SetupChest(&chest);
    EXPECT_EQ(Label(item->buyChestButtonText), "<sprite=1>250");
    // The method adds a difference, so 300 minus the current balance brings the wallet to exactly
    // 300, whatever it held before.
    Wallet().ModifySoftCurrency(300 - Wallet().softCurrecy);
    // Enough premium currency to pay by mistake: if the chest charged the wrong wallet, the
    // balance would drop below 1000 instead of the purchase just failing.
    SetPremium(1000);
    item->buyChestButton.Get()->Click();
    EXPECT_EQ(Wallet().premiumCurrency, 1000);
    // Paying leaves 300 - 250 = 50, and the opened chest may add soft currency on top, so the
    // result is checked as a range. Staying below 300 shows that the price was taken.
    EXPECT_GE(Wallet().softCurrecy, 50) << "paid in soft currency";
    EXPECT_LT(Wallet().softCurrecy, 300);
}

} // namespace
} // namespace game::test
