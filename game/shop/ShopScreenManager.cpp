/*
 * Builds the shop's item views from the asset lists, then keeps its balances, free-chest banner
 * and video cooldowns up to date. Start makes one view per asset and hands each its asset;
 * afterwards the wallet's events drive the labels and Update only watches for the screen being
 * opened. A running cooldown lives in one of two places: in the ShopItem that shows it, or in
 * keptCooldowns when no view has that name. Lookup, resume after a pause and saving therefore each
 * deal with both places, and a change to one of them must keep the two in step.
 */
#include "game/shop/ShopScreenManager.h"

#include "game/Constants.h"
#include "game/economy/ChestScriptable.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/LoadGameManager.h"
#include "game/economy/SaveGameManager.h"
#include "game/economy/SavedTime.h"
#include "game/shop/PremiumCurrencyScriptable.h"
#include "game/shop/ShopItem.h"
#include "game/shop/SoftCurrencyScriptable.h"
#include "game/shop/OfferScriptable.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/GridLayoutGroup.h"

#include <cmath>
#include <string_view>

using platform::GameObject;
using platform::Log;
using platform::Ref;

namespace game {

void ShopScreenManager::Awake() {
    platform::ClaimSceneSingleton(instance, this);
    // A group that is already set wins; otherwise the one on this object is used. If there is none
    // either, IsShopScreenShown treats the screen as shown whenever the object is active.
    if (!shopScreenGroup) shopScreenGroup = GetComponent<platform::CanvasGroup>();
}

void ShopScreenManager::OnDestroy() {
    // The wallet's callbacks capture this, so they must go before the object does, or the next
    // balance change would call into a destroyed manager. The wallet may already be gone when a
    // scene is torn down.
    if (CurrencyManager* wallet = CurrencyManager::instance) {
        wallet->OnPremiumChange.UnsubscribeAll(this);
        wallet->OnSoftChange.UnsubscribeAll(this);
    }
    platform::ReleaseSceneSingleton(instance, this);
}

void ShopScreenManager::Start() {
    CreateSpecialOffers(specialOffers);
    CreateChests(shopChests);
    CreatePremiumCurrencyItems(shopPremiumCurrencyItems);
    CreateSoftCurrencyItems(shopSoftCurrencyItems);
    // Runs after the views exist, because it keeps just the cooldowns that FindAdItem finds no
    // view for. Run earlier, it would keep a second copy of each cooldown that a view also counts.
    KeepCooldownsWithoutView();
    SettleViews();
    if (CurrencyManager* wallet = CurrencyManager::instance) {
        wallet->OnPremiumChange.Subscribe(this, [this](int amount) { UpdatePremiumCurrency(amount); });
        wallet->OnSoftChange.Subscribe(this, [this](int amount) { UpdateSoftCurrency(amount); });
        // The labels only follow changes; whichever of the wallet and the shop starts first, they
        // begin with the balances known now (the saved ones until the wallet has loaded).
        UpdatePremiumCurrency(wallet->HasLoaded() ? wallet->premiumCurrency
                                                  : LoadGameManager::GetSavedPremiumCurrency());
        UpdateSoftCurrency(wallet->HasLoaded() ? wallet->softCurrecy
                                               : LoadGameManager::GetSavedSoftCurrency());
    }
    FreeChestStateChanged.Subscribe(this, [this](bool available) { UpdateFreeChestBanner(available); });
    FindBanner();
    // Takes the current state as the starting point, so a shop that is already visible here does
    // not count as newly opened in the first Update.
    screenShown = IsShopScreenShown();
}

// Picks template and container together by size and does not fall back to the other size: a big
// asset without a big container is left out even if the normal one exists. A null result means
// there is nothing to set up.
ShopItem* ShopScreenManager::CreateItem(bool big, GameObject* wrapper, GameObject* bigWrapper,
                                        std::vector<Ref<GameObject>>& views, const char* kind) {
    const platform::Template* tmpl = big ? shopBigItemTemplate : shopItemTemplate;
    GameObject* parent = big ? bigWrapper : wrapper;
    if (tmpl == nullptr || parent == nullptr) {
        Log::Warning("{0}: no {1} item template or container for a {2}; the item is left out",
                     GetGameObject()->Path(), big ? "big" : "normal", kind);
        return nullptr;
    }
    GameObject* view = platform::Instantiate(tmpl, parent);
    if (view == nullptr) return nullptr;
    ShopItem* item = view->GetComponent<ShopItem>();
    if (item == nullptr) {
        Log::Warning("{0}: the shop item template has no ShopItem", view->Path());
        // Without a ShopItem the view could never be filled, so it is removed instead of staying
        // in the grid as an empty card. Only usable views reach the list that the later loops
        // walk.
        platform::Destroy(view);
        return nullptr;
    }
    views.emplace_back(view);
    return item;
}

// Views follow the order of the list, and null entries are skipped. Offers go into a list that
// FindAdItem and SaveShopAdItems do not walk, so they take no part in cooldown lookup or saving.
void ShopScreenManager::CreateSpecialOffers(const std::vector<SpecialOfferScriptable*>& offers) {
    for (SpecialOfferScriptable* offer : offers) {
        if (offer == nullptr) continue;
        if (ShopItem* item = CreateItem(offer->isBigItem, specialOffersWrapper.Get(),
                                        specialOfferBigWrapper.Get(), specialOfferItems, "special offer"))
            item->SetupSpecialOffer(offer);
    }
}

void ShopScreenManager::CreateChests(const std::vector<ChestScriptable*>& chests) {
    for (ChestScriptable* chest : chests) {
        if (chest == nullptr) continue;
        if (ShopItem* item = CreateItem(chest->isBigItem, chestsWrapper.Get(), chestsBigWrapper.Get(),
                                        chestItems, "chest"))
            item->SetupChest(chest);
    }
}

// These packs can be claimed by video like chests, so their list is searched, saved and corrected
// after a pause together with chestItems.
void ShopScreenManager::CreatePremiumCurrencyItems(const std::vector<PremiumCurrencyScriptable*>& items) {
    for (PremiumCurrencyScriptable* pack : items) {
        if (pack == nullptr) continue;
        if (ShopItem* item =
                CreateItem(pack->isBigItem, premiumCurrencyWrapper.Get(), premiumCurrencyBigWrapper.Get(),
                           premiumCurrencyItems, "premium pack"))
            item->SetupPremiumCurrency(pack);
    }
}

void ShopScreenManager::CreateSoftCurrencyItems(const std::vector<SoftCurrencyScriptable*>& items) {
    for (SoftCurrencyScriptable* pack : items) {
        if (pack == nullptr) continue;
        if (ShopItem* item = CreateItem(pack->isBigItem, softCurrencyWrapper.Get(),
                                        softCurrencyBigWrapper.Get(), softCurrencyItems, "soft pack"))
            item->SetupSoftCurrency(pack);
    }
}

// The shop's views are made once, at its start: the grids lay them out now and then stop looking
// for changes every frame, and only the items with a cooldown keep a per-frame update. The shop
// stays open behind the battle, so its frames should cost next to nothing.
void ShopScreenManager::SettleViews() {
    for (const Ref<GameObject>* wrapper :
         {&specialOffersWrapper, &specialOfferBigWrapper, &chestsWrapper, &chestsBigWrapper,
          &premiumCurrencyWrapper, &premiumCurrencyBigWrapper, &softCurrencyWrapper, &softCurrencyBigWrapper})
        if (GameObject* object = wrapper->Get())
            if (auto* grid = object->GetComponent<platform::GridLayoutGroup>()) {
                // The layout must run before the grid is disabled. A view added to the container
                // later would not be placed until someone lays it out again.
                grid->LayoutChildren();
                grid->SetEnabled(false);
            }
    // canObtainViaAd must have its final value by now: an item that gets it later stays disabled
    // and its countdown would not run.
    for (const auto* views : {&specialOfferItems, &chestItems, &premiumCurrencyItems, &softCurrencyItems})
        for (const Ref<GameObject>& view : *views)
            if (const GameObject* object = view.Get())
                if (ShopItem* item = object->GetComponent<ShopItem>();
                    item != nullptr && !item->canObtainViaAd)
                    item->SetEnabled(false);
}

void ShopScreenManager::KeepCooldownsWithoutView() {
    keptCooldowns.clear();
    const std::string_view prefix = Constants::SHOP_ITEM_AD_COOLDOWN;
    for (const std::string& key : platform::PlayerPrefs::Get().Keys()) {
        // Only keys with something after the prefix count; the rest of the key is the item's name.
        // With a prefix "cd_", the key "cd_Wood" gives "Wood", and "cd_" alone is skipped.
        if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) continue;
        std::string name = key.substr(prefix.size());
        if (FindAdItem(name) != nullptr) continue;
        // The saved seconds are reduced by the time the game was closed, and a cooldown that has
        // run out is dropped. The others are kept so that SaveShopAdItems can write them back
        // although no item shows them.
        const std::int64_t left = SavedTime::RemainingAfterOffline(
            LoadGameManager::GetShopItemAdCooldown(name), LoadGameManager::GetSavedTime());
        if (left > 0) keptCooldowns.push_back({std::move(name), static_cast<double>(left)});
    }
}

void ShopScreenManager::FindBanner() {
    // A banner that is already set is used as it is. If none can be made, the reference stays
    // empty and showing or hiding it does nothing.
    if (freeChestBanner) return;
    GameObject* button = GameObject::Find(shopButtonName);
    if (button == nullptr) {
        // A scene without the bottom bar: the shop works without its banner.
        Log::Warning("{0}: no \"{1}\" in the scene; the free-chest banner is not shown",
                     GetGameObject()->Path(), shopButtonName);
        return;
    }
    if (freeChestBannerTemplate == nullptr) return;
    if (GameObject* banner = platform::Instantiate(freeChestBannerTemplate, button))
        freeChestBanner = banner->GetComponent<platform::StateAnimator>();
}

void ShopScreenManager::Update() {
    // Unscaled time keeps these cooldowns on wall time when the game is sped up. They may run
    // below zero, since readers take zero or less as finished.
    const float dt = platform::Time::UnscaledDeltaTime();
    for (KeptCooldown& kept : keptCooldowns)
        kept.seconds -= dt;
    const bool shown = IsShopScreenShown();
    // Reacts only to the step from hidden to shown, so the banner is hidden once per opening and
    // not again each frame.
    if (shown && !screenShown) OnShopScreenShow();
    screenShown = shown;
}

bool ShopScreenManager::IsShopScreenShown() const {
    // The navigator shows and hides the screen by this one group's alpha; reading it alone keeps
    // the check off the walk up the canvas that the drawn alpha needs.
    if (!GetGameObject()->ActiveInHierarchy()) return false;
    const platform::CanvasGroup* group = shopScreenGroup.Get();
    // A missing or disabled group hides nothing and counts as shown. An alpha of 0.01 is already
    // shown, so a fade-in counts as opened from its first visible frame.
    return group == nullptr || !group->IsEnabled() || group->alpha > 0.0f;
}

// The sprite tag is rich text in front of the plain number: 1200 becomes "<sprite=2>1200".
void ShopScreenManager::UpdatePremiumCurrency(int amount) {
    if (platform::Text* label = premiumCurrencyText.Get())
        label->SetText("<sprite=2>" + std::to_string(amount));
}

void ShopScreenManager::UpdateSoftCurrency(int amount) {
    if (platform::Text* label = softCurrencyText.Get()) label->SetText("<sprite=1>" + std::to_string(amount));
}

void ShopScreenManager::UpdateFreeChestBanner(bool available) {
    if (available)
        ShowFreeChestBanner();
    else
        HideFreeChestBanner();
}

void ShopScreenManager::ShowFreeChestBanner() {
    platform::StateAnimator* banner = freeChestBanner.Get();
    if (banner == nullptr) return;
    // Both flags are written on each call, here and in HideFreeChestBanner, so the animator ends
    // up with exactly one of them true.
    banner->SetBool("showBanner", true);
    banner->SetBool("hideBanner", false);
}

void ShopScreenManager::HideFreeChestBanner() {
    platform::StateAnimator* banner = freeChestBanner.Get();
    if (banner == nullptr) return;
    banner->SetBool("hideBanner", true);
    banner->SetBool("showBanner", false);
}

void ShopScreenManager::OnShopScreenShow() {
    HideFreeChestBanner();
}

// Returns the first view with this name, chests before premium packs, so a name shared by two
// items would hide the second. It does not check canObtainViaAd; AdCooldownOf does that itself.
ShopItem* ShopScreenManager::FindAdItem(const std::string& name) const {
    for (const auto* views : {&chestItems, &premiumCurrencyItems})
        for (const Ref<GameObject>& view : *views)
            if (const GameObject* object = view.Get())
                if (ShopItem* item = object->GetComponent<ShopItem>();
                    item != nullptr && item->shopItemName == name)
                    return item;
    return nullptr;
}

int ShopScreenManager::AdCooldownOf(const std::string& name) const {
    double seconds = 0.0;
    if (const ShopItem* item = FindAdItem(name)) {
        if (item->canObtainViaAd) seconds = item->adCooldown;
    } else {
        for (const KeptCooldown& kept : keptCooldowns)
            if (kept.name == name) seconds = kept.seconds;
    }
    // Fractions are cut off: 59.9 gives 59, and 0.4 already gives 0. An unknown name, or an item
    // not claimed by video, also gives 0.
    return seconds > 0.0 ? static_cast<int>(seconds) : 0;
}

void ShopScreenManager::OnApplicationPause(bool paused) {
    if (paused)
        pausedTime.Paused();
    else
        ForgivePausedTime();
}

void ShopScreenManager::ForgivePausedTime() {
    // The time away is taken once and then applied to views and kept cooldowns alike, so both must
    // be handled in this one call. After 30 seconds away, a kept 100 becomes 70.
    const double away = pausedTime.TakeSecondsSincePause();
    if (away <= 0.0) return;
    for (const auto* views : {&chestItems, &premiumCurrencyItems})
        for (const Ref<GameObject>& view : *views)
            if (const GameObject* object = view.Get())
                if (ShopItem* item = object->GetComponent<ShopItem>()) item->ForgivePausedTime(away);
    for (KeptCooldown& kept : keptCooldowns)
        kept.seconds -= away;
}

void ShopScreenManager::SaveShopAdItems() {
    for (const auto* views : {&chestItems, &premiumCurrencyItems})
        for (const Ref<GameObject>& view : *views)
            if (const GameObject* object = view.Get())
                if (ShopItem* item = object->GetComponent<ShopItem>()) item->SaveAdCooldown();
    SaveGameManager* save = SaveGameManager::instance;
    if (save == nullptr) return;
    // Only whole seconds above zero are written: 12.7 is saved as 12, and 0.6 is not written at
    // all. Items with a view have saved their own cooldowns above.
    for (const KeptCooldown& kept : keptCooldowns)
        if (const int seconds = static_cast<int>(kept.seconds); seconds > 0)
            save->SaveShopAdItem(kept.name, seconds);
}

} // namespace game
