#pragma once
// The battle scene with its shop, started from the loading scene so the ads extension and the
// simulated ad network come along, over a fresh save directory and a fixed clock.

#include "support/BattleWorld.h"

#include "game/AdManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/SaveGameManager.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopScreenManager.h"
#include "game/ui/ScreenNavigator.h"

#include "platform/core/Clock.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/services/SponsorCard.h"

#include <chrono>

namespace game::test {

class ShopWorld : public BattleWorld {
protected:
    ShopWorld() {
        platform::Clock::SetFixed(platform::Clock::TimePoint(std::chrono::hours(24 * 365 * 55)),
                                  std::chrono::seconds(0));
    }
    ~ShopWorld() override { platform::Clock::SetFixed(std::nullopt, std::nullopt); }

    // `beforeFirstFrame` runs once the battle scene is in, before its managers' first frame.
    template <typename F> void StartGame(F beforeFirstFrame) {
        auto loaded = world.LoadSceneNow("Loading");
        ASSERT_TRUE(loaded.Ok()) << loaded.ErrorText();
        for (int i = 0; i < 120 && world.ActiveSceneName() != "Battle"; ++i)
            Step();
        ASSERT_EQ(world.ActiveSceneName(), "Battle");
        beforeFirstFrame();
        Step();
        ASSERT_NE(ShopScreenManager::instance, nullptr);
        ASSERT_NE(CurrencyManager::instance, nullptr);
        network = platform::SimulatedAdNetwork::instance;
        ASSERT_NE(network, nullptr);
        network->completeAtOnce = true;
    }
    void StartGame() {
        StartGame([] {});
    }
    // A save as the game would write it, then the same game started again `secondsLater`.
    void Restart(int secondsLater) {
        ASSERT_TRUE(SaveGameManager::instance->SaveAllData());
        while (!world.Roots().empty())
            platform::DestroyImmediate(world.Roots().front().get());
        platform::PlayerPrefs::Close();
        platform::Clock::Advance(std::chrono::seconds(secondsLater));
        StartGame();
    }

    // The shop button's way in; without the bar, what the screen navigator does: the shop's canvas
    // group lets it be seen and used.
    void ShowShop() {
        if (ScreenNavigator::instance != nullptr) {
            ASSERT_TRUE(ScreenNavigator::instance->ShowShopScreen());
            Step();
            return;
        }
        auto* group = Shop().GetComponent<platform::CanvasGroup>();
        group->alpha = 1.0f;
        group->interactable = true;
        group->blocksRaycasts = true;
        Step();
    }
    ShopScreenManager& Shop() { return *ShopScreenManager::instance; }
    CurrencyManager& Wallet() { return *CurrencyManager::instance; }
    ShopItem* Item(const std::string& name) {
        for (const auto* views : {&Shop().specialOfferItems, &Shop().chestItems, &Shop().premiumCurrencyItems,
                                  &Shop().softCurrencyItems})
            for (const auto& view : *views)
                if (ShopItem* item = view.Get()->GetComponent<ShopItem>(); item->shopItemName == name)
                    return item;
        ADD_FAILURE() << "no shop item " << name;
        return nullptr;
    }
    ShopItem* Offer() { return Shop().specialOfferItems.at(0).Get()->GetComponent<ShopItem>(); }
    void SetPremium(int amount) { Wallet().ModifyPremiumCurrency(amount - Wallet().premiumCurrency); }
    int SavedCooldown(const std::string& name) {
        return platform::PlayerPrefs::Get().GetInt(std::string("shop_item_ad_cooldown_") + name, -1);
    }

    platform::SimulatedAdNetwork* network = nullptr;
};

} // namespace game::test
