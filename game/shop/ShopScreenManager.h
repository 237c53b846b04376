#pragma once
// Scene singleton of the shop screen: builds one ShopItem view per content asset, keeps the
// balance labels, owns the free-chest banner on the bottom bar's shop button and saves the ad
// cooldowns. It lives on the shop screen, which is hidden by its canvas group and never
// deactivated, so it loads and saves whether the screen shows or not.

#include "game/shop/PausedTime.h"
#include "platform/anim/StateAnimator.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace game {

class ChestScriptable;
class PremiumCurrencyScriptable;
class ShopItem;
class SoftCurrencyScriptable;
class SpecialOfferScriptable;

// Carries `available`: true when the free chest can be claimed again, false once it is claimed.
using FreeChestStateChange = platform::Event<bool>;

class ShopScreenManager : public platform::Component {
public:
    ShopScreenManager() {}
    static inline ShopScreenManager* instance = nullptr;

    std::vector<SpecialOfferScriptable*> specialOffers;
    std::vector<ChestScriptable*> shopChests;
    std::vector<PremiumCurrencyScriptable*> shopPremiumCurrencyItems;
    std::vector<SoftCurrencyScriptable*> shopSoftCurrencyItems;

    std::vector<platform::Ref<platform::GameObject>> specialOfferItems;
    std::vector<platform::Ref<platform::GameObject>> chestItems;
    std::vector<platform::Ref<platform::GameObject>> premiumCurrencyItems;
    std::vector<platform::Ref<platform::GameObject>> softCurrencyItems;

    platform::Ref<platform::GameObject> specialOffersWrapper;
    platform::Ref<platform::GameObject> specialOfferBigWrapper;
    platform::Ref<platform::GameObject> chestsWrapper;
    platform::Ref<platform::GameObject> chestsBigWrapper;
    platform::Ref<platform::GameObject> premiumCurrencyWrapper;
    platform::Ref<platform::GameObject> premiumCurrencyBigWrapper;
    platform::Ref<platform::GameObject> softCurrencyWrapper;
    platform::Ref<platform::GameObject> softCurrencyBigWrapper;
    const platform::Template* shopItemTemplate = nullptr;
    const platform::Template* shopBigItemTemplate = nullptr;

    platform::Ref<platform::Text> softCurrencyText;
    platform::Ref<platform::Text> premiumCurrencyText;
    // The banner on the shop button. When the content gives none, the manager puts one made
    // from freeChestBannerTemplate on the object named shopButtonName, if the scene has it.
    platform::Ref<platform::StateAnimator> freeChestBanner;
    const platform::Template* freeChestBannerTemplate = nullptr;
    std::string shopButtonName = "ShopButton";
    // The shop screen's canvas group: the screen counts as shown while its alpha is above 0.
    platform::Ref<platform::CanvasGroup> shopScreenGroup;
    FreeChestStateChange FreeChestStateChanged;

    void CreateSpecialOffers(const std::vector<SpecialOfferScriptable*>& offers);
    void CreateChests(const std::vector<ChestScriptable*>& chests);
    void CreatePremiumCurrencyItems(const std::vector<PremiumCurrencyScriptable*>& premiumCurrencyItems);
    void CreateSoftCurrencyItems(const std::vector<SoftCurrencyScriptable*>& softCurrencyItems);
    void UpdatePremiumCurrency(int amount);
    void UpdateSoftCurrency(int amount);
    void UpdateFreeChestBanner(bool available);
    void ShowFreeChestBanner();
    void HideFreeChestBanner();
    void OnShopScreenShow();
    void SaveShopAdItems();

    // The item view whose shopItemName is `name` among the chests and premium packs; null if none.
    ShopItem* FindAdItem(const std::string& name) const;
    // Whole seconds of cooldown left on the ad item `name`, live: from its view, or from a loaded
    // cooldown whose view does not exist. 0 when it is claimable or unknown.
    int AdCooldownOf(const std::string& name) const;
    // Counts the wall time paused in the background on every cooldown, once per pause.
    void ForgivePausedTime();
    bool IsShopScreenShown() const;

    RTTR_ENABLE(platform::Component)

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    struct KeptCooldown {
        std::string name;
        double seconds = 0.0;
    };
    ShopItem* CreateItem(bool big, platform::GameObject* wrapper, platform::GameObject* bigWrapper,
                         std::vector<platform::Ref<platform::GameObject>>& views, const char* kind);
    void FindBanner();
    void KeepCooldownsWithoutView();
    void SettleViews();

    // Saved cooldowns of ad items that have no view in this shop: written back by every save
    // and running down like the others, so a missing view never loses one.
    std::vector<KeptCooldown> keptCooldowns;
    PausedTime pausedTime;
    bool screenShown = false;
};

} // namespace game
