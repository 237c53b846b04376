// The chest information popup on the shipped chests: its cells (cards per rarity, currency
// ranges) and its one button, opened from the shop's items as the player opens it.
#include "ShopWorld.h"

#include "game/economy/ChestScriptable.h"
#include "game/shop/ChestInfoPopup.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/services/PopupService.h"

#include <gmock/gmock.h>

namespace game::test {
namespace {

using platform::Button;
using ::testing::ElementsAreArray;

// One grid cell reduced to what the player reads: the icon's sprite path and the label beside it.
// The defaulted equality lets a matcher compare whole cells, so a right amount beside a wrong icon
// still fails.
struct Cell {
    std::string icon;
    std::string amount;
    bool operator==(const Cell&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Cell.
// A mismatch then prints as "Currency/currency_nails 100-200" instead of raw bytes.
void PrintTo(const Cell& c, std::ostream* os) {
    *os << c.icon << " " << c.amount;
}

enum class Shown { NONE, AD, PREMIUM, MONEY };

class ChestInfoPopupTest : public ShopWorld {
protected:
    // Reports a failed load without ending the test, because a fatal assertion is only allowed in
    // a function that returns void. The result is then null, so a caller that dereferences it
    // checks it first.
    ChestScriptable* Chest(const std::string& file) {
        auto loaded = platform::AssetDatabase::LoadDataAsset<ChestScriptable>("chests/" + file);
        EXPECT_TRUE(loaded.Ok()) << file;
        return loaded.Ok() ? loaded.Value() : nullptr;
    }
    // The popup the shop opened last.
    ChestInfoPopup* Open() {
        // The last entry of the list is taken as the newest popup. The result is null when nothing
        // is open, and also when the newest popup has no ChestInfoPopup component.
        auto open = platform::PopupService::instance->OpenPopups();
        EXPECT_FALSE(open.empty());
        if (open.empty()) return nullptr;
        return open.back()->GetGameObject()->GetComponent<ChestInfoPopup>();
    }
    // Opens the popup without going through a shop item, so a test can pass any chest, cooldown
    // and buy action. The caller's `buy` takes the place of the action that an opener in the game
    // would supply.
    ChestInfoPopup* Popup(ChestScriptable* chest, float adCooldown, std::function<void()> buy) {
        platform::Popup* popup = platform::PopupService::instance->GetPopup("ChestInfoPopup");
        EXPECT_NE(popup, nullptr);
        auto* info = popup->GetGameObject()->GetComponent<ChestInfoPopup>();
        info->SetupInfoPopup(chest, adCooldown, std::move(buy));
        popup->GetGameObject()->SetActive(true);
        popup->Show();
        return info;
    }
    static std::vector<Cell> Cells(const ChestInfoPopup& popup) {
        std::vector<Cell> cells;
        for (const auto& child : popup.constainsGrid.Get()->Children()) {
            // A child marked for destruction can still be in the list. Without this check, cells
            // left from an earlier setup would be read together with the new ones.
            if (child->IsDestroying()) continue;
            cells.push_back({child->GetComponentInChildren<platform::Image>(true)->sprite,
                             child->GetComponentInChildren<platform::Text>(true)->GetText()});
        }
        return cells;
    }
    // Reads each button's own active flag. With none active the result is NONE and the check
    // passes; with the ad and money buttons both active the count is 2, the check fails, and the
    // result is MONEY because it comes later in the table.
    static Shown ShownButton(const ChestInfoPopup& popup) {
        int active = 0;
        Shown shown = Shown::NONE;
        const std::pair<const platform::Ref<platform::Button>*, Shown> buttons[] = {
            {&popup.adButton, Shown::AD},
            {&popup.premiumCurrencyButton, Shown::PREMIUM},
            {&popup.moneyButton, Shown::MONEY}};
        for (const auto& [button, kind] : buttons)
            if (button->Get()->GetGameObject()->ActiveSelf()) {
                ++active;
                shown = kind;
            }
        EXPECT_LE(active, 1) << "at most one button";
        return shown;
    }
};

const std::string COMMON = "Cards/card_icon_common", UNCOMMON = "Cards/card_icon_uncommon",
                  RARE = "Cards/card_icon_rare", EPIC = "Cards/card_icon_epic",
                  SOFT = "Currency/currency_nails", GEM = "Currency/currency_gem";

TEST_F(ChestInfoPopupTest, EachShippedChestShowsItsCellsAndItsButton) {
    StartGame();
    SetPremium(1000);
    struct Case {
        const char* file;
        std::vector<Cell> cells;
        Shown button;
    };
    // Order counts, since the matcher compares position by position: rarer cards come first, then
    // soft currency, then gems. The epic chest expects no uncommon cell at all, rather than one
    // showing 0.
    const Case cases[] = {
        {"UncommonChest.json", {{UNCOMMON, "1"}, {COMMON, "3"}, {SOFT, "100-200"}}, Shown::AD},
        {"RareChest.json", {{RARE, "1"}, {UNCOMMON, "2"}, {COMMON, "6"}, {SOFT, "300-500"}}, Shown::PREMIUM},
        {"EpicChest.json", {{EPIC, "1"}, {RARE, "3"}, {COMMON, "10"}, {SOFT, "800-1200"}}, Shown::PREMIUM},
        {"BossChest.json", {{UNCOMMON, "1"}, {COMMON, "4"}, {SOFT, "150-300"}, {GEM, "3-5"}}, Shown::MONEY},
        {"StageChest.json", {{COMMON, "3"}, {SOFT, "50-150"}}, Shown::MONEY},
    };
    for (const Case& c : cases) {
        ChestScriptable* chest = Chest(c.file);
        ASSERT_NE(chest, nullptr);
        // The buy action holds a reference to this pass's counter, so the click that runs it must
        // happen before the pass ends.
        int bought = 0;
        ChestInfoPopup* popup = Popup(chest, 0.0f, [&bought] { ++bought; });
        EXPECT_THAT(Cells(*popup), ElementsAreArray(c.cells)) << c.file;
        EXPECT_EQ(ShownButton(*popup), c.button) << c.file;
        // Only the money button is clicked here, because it is the one that runs the given action.
        // The premium button pays from the wallet, which the tests below check with an empty
        // action.
        if (c.button == Shown::MONEY) {
            popup->moneyButton.Get()->Click();
            EXPECT_EQ(bought, 1) << c.file << ": the money button runs the given buy action";
        }
        EXPECT_EQ(popup->chestName.Get()->GetText(), chest->chestName);
        EXPECT_EQ(popup->chestImage.Get()->sprite, chest->chestImage);
    }
}

TEST_F(ChestInfoPopupTest, AShopChestThatCostsNothingOrIsPricedInSoftCurrencyHasNoButton) {
    StartGame();
    ChestScriptable chest;
    chest.chestName = "Odd Chest";
    chest.isShopChest = true;
    // With no cards and no currency set, there is nothing to list; the grid is still expected to
    // hold one common cell instead of being empty.
    chest.numberOfTotalCards = 0;
    for (CurrencyType type : {CurrencyType::PREMIUM, CurrencyType::SOFT}) {
        chest.currencyType = type;
        // Each pass has its own reason for showing no button: the premium chest costs 0, while the
        // soft currency chest costs 300 but the popup has no button for that currency.
        chest.cost = type == CurrencyType::PREMIUM ? 0 : 300;
        ChestInfoPopup* popup = Popup(&chest, 0.0f, [] {});
        EXPECT_EQ(ShownButton(*popup), Shown::NONE);
        EXPECT_THAT(Cells(*popup), ElementsAreArray({Cell{COMMON, "0"}})) << "a single common cell with 0";
    }
}

TEST_F(ChestInfoPopupTest, ThePremiumPriceIsCheckedAgainWhenThePlayerBuys) {
    StartGame();
    ChestScriptable* rare = Chest("RareChest.json");
    // 100 is below the price of 150, so the button is already disabled when the popup opens and
    // the click itself returns false.
    SetPremium(100);
    ChestInfoPopup* popup = Popup(rare, 0.0f, [] {});
    Button* buy = popup->premiumCurrencyButton.Get();
    EXPECT_EQ(popup->premiumCurrencyButtonText.Get()->GetText(), "<sprite=2>150");
    EXPECT_FALSE(buy->Click()) << "too little when the popup opened";

    SetPremium(200);
    // Opened with 200, which covers the price, so the button is enabled. The drop to 120 comes
    // after setup, and only a check made during the click can notice it.
    popup = Popup(rare, 0.0f, [] {});
    buy = popup->premiumCurrencyButton.Get();
    SetPremium(120); // spent elsewhere while the popup was open
    const int soft = Wallet().softCurrecy;
    buy->Click();
    EXPECT_EQ(Wallet().premiumCurrency, 120) << "nothing paid";
    EXPECT_EQ(Wallet().softCurrecy, soft) << "and no chest";
    EXPECT_FALSE(buy->interactable);

    SetPremium(200);
    popup = Popup(rare, 0.0f, [] {});
    popup->premiumCurrencyButton.Get()->Click();
    EXPECT_EQ(Wallet().premiumCurrency, 50);
    // The chest grants 300 to 500 soft currency, so the test checks the lower end instead of an
    // exact amount. The premium side is exact: 200 - 150 = 50.
    EXPECT_GE(Wallet().softCurrecy, soft + 300);
    EXPECT_TRUE(log.Contains(platform::LogLevel::INFO, "paid 150 PREMIUM"));
    EXPECT_FALSE(popup->premiumCurrencyButton.Get()->interactable) << "50 left: no second chest";
}

TEST_F(ChestInfoPopupTest, TheFreeChestClaimedInItsPopupRunsTheShopItemsOwnClaim) {
    StartGame();
    ShowShop();
    ShopItem* item = Item("Uncommon Chest");
    std::vector<bool> banner;
    // Subscribed before the claim, so that the change to "not available" raised by the claim is
    // recorded.
    Shop().FreeChestStateChanged.Subscribe([&](bool available) { banner.push_back(available); });
    item->chestInfoButton.Get()->Click();
    ChestInfoPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    Button* ad = popup->adButton.Get();
    ASSERT_TRUE(ad->GetGameObject()->ActiveSelf());
    const int soft = Wallet().softCurrecy;
    ASSERT_TRUE(ad->Click());
    // No frame has run since the first tap, so the button must be disabled by the click itself and
    // not by a later refresh.
    EXPECT_FALSE(ad->Click()) << "no second tap while the video is on its way";
    Step();
    EXPECT_GE(Wallet().softCurrecy, soft + 100);
    // The full cooldown is 14400 s, four hours. The tolerance of one second covers the frame that
    // has already counted against it.
    EXPECT_NEAR(item->adCooldown, 14400.0f, 1.0f) << "the item's cooldown started";
    EXPECT_THAT(banner, ::testing::Contains(false));
    EXPECT_FALSE(ad->interactable);
    const int after = Wallet().softCurrecy;
    // Called directly because the button is now disabled: the claim must refuse a second reward by
    // itself, whichever way it is reached.
    popup->PlayChestAd(Chest("UncommonChest.json"));
    Step();
    EXPECT_EQ(Wallet().softCurrecy, after) << "claimed once";

    // Opened again during the cooldown, the ad button is greyed out.
    item->chestInfoButton.Get()->Click();
    popup = Open();
    EXPECT_TRUE(popup->isOnCooldown);
    EXPECT_FALSE(popup->adButton.Get()->interactable);
    auto* window = popup->GetGameObject()->GetComponent<platform::Popup>();
    popup->closeButton.Get()->Click();
    EXPECT_TRUE(window->IsClosed()) << "the close button closes it";
}

TEST_F(ChestInfoPopupTest, AFailedVideoInThePopupLeavesTheChestClaimable) {
    StartGame();
    ShowShop();
    ShopItem* item = Item("Uncommon Chest");
    // Set before the popup opens, so the click meets a network with no video. The item must stay
    // off cooldown and the button must become usable again, or the player would lose the chest
    // without a reward.
    network->rewardedVideoAvailable = false;
    item->chestInfoButton.Get()->Click();
    ChestInfoPopup* popup = Open();
    popup->adButton.Get()->Click();
    Step();
    EXPECT_LE(item->adCooldown, 0.0f);
    EXPECT_TRUE(popup->adButton.Get()->interactable);
    EXPECT_TRUE(log.Contains(platform::LogLevel::INFO, "ad failed with: No video available."))
        << "the item's own claim reported it";
}

TEST_F(ChestInfoPopupTest, TheSpecialOffersPopupBuysTheOffer) {
    StartGame();
    ShowShop();
    // The offer costs 400, so 450 leaves exactly 50. The remaining balance shows both that the
    // purchase went through and that the offer's price was charged.
    SetPremium(450);
    Offer()->specialOfferInfoButton.Get()->Click();
    ChestInfoPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(ShownButton(*popup), Shown::PREMIUM) << "the offer's chest is a shop chest priced in gems";
    popup->premiumCurrencyButton.Get()->Click();
    EXPECT_EQ(Wallet().premiumCurrency, 50);
}

} // namespace
} // namespace game::test
