/*
 * Turns the live state of the scene's managers into flat key and value preferences. The routine
 * begun in Start asks for a background save at each interval and a pause change asks for one that
 * waits for the disk; both end in SaveAll. That method checks that loading is done, takes from the
 * old save what absent managers cannot supply, clears the store, lets the small writers set their
 * keys and commits once. The writers do not commit, and whatever is still needed from the old save
 * has to be read before the clear.
 */
#include "game/economy/SaveGameManager.h"

#include "game/Constants.h"
#include "game/battle/Spawner.h"
#include "game/battle/Turret.h"
#include "game/board/MergePlane.h"
#include "game/boosts/DoubleDamageManager.h"
#include "game/boosts/DoubleGoldManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/LoadGameManager.h"
#include "game/economy/SavedTime.h"
#include "game/economy/TurretsCardManager.h"
#include "game/shop/ShopScreenManager.h"
#include "game/tutorial/TutorialManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneSingleton.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PreferenceStore.h"

using namespace platform;

namespace game {

namespace {

PreferenceStore& Prefs() {
    return PlayerPrefs::Get();
}

// Joins prefix and number with nothing between them, so number 12 puts "12" straight after the
// prefix. Whoever reads the key back has to build it the same way.
std::string KeyOf(const char* prefix, int number) {
    std::string key(prefix);
    key += std::to_string(number);
    return key;
}

// A manager that exists but has not had its first frame has not read the saved game yet.
bool Loaded(const Component* manager) {
    // A manager missing from the scene counts as loaded; otherwise a scene without it could not be
    // saved.
    return manager == nullptr || manager->HasStarted();
}

} // namespace

void SaveGameManager::Awake() {
    ClaimSceneSingleton(instance, this);
}

void SaveGameManager::OnDestroy() {
    ReleaseSceneSingleton(instance, this);
}

// The loop waits before its first save, so starting it writes nothing yet. The handle is kept in a
// member that reflection can read.
void SaveGameManager::Start() {
    saveRoutine = StartRoutine(SaveLoop());
}

// Runs without an end of its own. The result of a save is ignored here, because a refused or
// failed one is simply tried again an interval later.
Routine SaveGameManager::SaveLoop() {
    while (true) {
        co_await WaitForSeconds{SAVE_INTERVAL};
        SaveAllDataInBackground();
    }
}

// A paused app may be killed without another word, so this save is on disk before we return.
// Back from the background, the boosts and the shop's cooldowns first count the time away (no play
// and no closed time), which the save then keeps.
void SaveGameManager::OnApplicationPause(bool paused) {
    if (!paused) ForgivePausedTime();
    // Runs for both directions of the change. If a manager has not loaded yet this does nothing,
    // and the previous save stays as it was.
    SaveAllData();
}

// Each manager is optional, as a scene may lack it. Another manager whose timer runs on the wall
// clock needs its own line here, or its time in the background would not be forgiven.
void SaveGameManager::ForgivePausedTime() {
    if (DoubleDamageManager* boost = DoubleDamageManager::instance) boost->ForgivePausedTime();
    if (DoubleGoldManager* boost = DoubleGoldManager::instance) boost->ForgivePausedTime();
    if (ShopScreenManager* shop = ShopScreenManager::instance) shop->ForgivePausedTime();
}

// One manager that is present but not loaded blocks the whole save, since a save clears the store
// before writing. The wallet and the tutorial report loading themselves; for the others a first
// frame is the sign. A new manager that reads saved values belongs in this list, or its start-up
// values could replace the saved ones.
bool SaveGameManager::CanSave() const {
    const CurrencyManager* wallet = CurrencyManager::instance;
    return (wallet == nullptr || wallet->HasLoaded()) && Loaded(TurretsCardManager::instance) &&
           Loaded(MergePlane::instance) && Loaded(Spawner::instance) && Loaded(ShopScreenManager::instance) &&
           Loaded(DoubleDamageManager::instance) && Loaded(DoubleGoldManager::instance) &&
           (TutorialManager::instance == nullptr || TutorialManager::instance->HasLoaded());
}

bool SaveGameManager::SaveAllData() {
    return SaveAll(true);
}

bool SaveGameManager::SaveAllDataInBackground() {
    return SaveAll(false);
}

// The order is check, read old values, clear, write, commit. Both public saves share it and differ
// only in whether the commit is waited for.
bool SaveGameManager::SaveAll(bool waitForDisk) {
    // Checked before anything is touched, so a refusal leaves the store exactly as it was.
    if (!CanSave()) {
        Log::Info("not saving: the saved game is still being read");
        return false;
    }
    Log::Info("saving data");
    // Values of managers this scene lacks are carried over, so a save never loses them.
    const int level = Spawner::instance != nullptr ? Spawner::instance->currentLevelIndex
                                                   : LoadGameManager::GetSavedLevel();
    const int stage = Spawner::instance != nullptr ? Spawner::instance->currentStageIndex
                                                   : LoadGameManager::GetSavedStage();
    TutorialManager* tutorial = TutorialManager::instance;
    const int tutorialStep = tutorial != nullptr ? static_cast<int>(tutorial->GetTutorialState())
                                                 : LoadGameManager::GetSavedTutorialStep();
    // Read even when the boost manager exists: the choice between the two is made below, after the
    // clear, when the old values can no longer be fetched.
    const std::string doubleDamageTime = std::to_string(LoadGameManager::GetDoubleDamageRemainingTime());
    const int doubleDamageProgress = LoadGameManager::GetDoubleDamageAdRewardProgress();
    const DoubleGoldManager* goldBoost = DoubleGoldManager::instance;
    // The timer is stored as text, so the number read from the old save is converted to match what
    // the manager itself would supply.
    const std::string doubleGoldTime = goldBoost != nullptr
                                           ? goldBoost->GetRemainingTimeAsString()
                                           : std::to_string(LoadGameManager::GetDoubleGoldRemainingTime());
    const int doubleGoldProgress = goldBoost != nullptr ? goldBoost->GetAdRewardProgress()
                                                        : LoadGameManager::GetDoubleGoldAdRewardProgress();

    // Has to come before the clear and before SaveTime, because it walks the stored keys and
    // measures from the old save's time.
    CarryShopCooldowns();

    // Clearing also drops keys that nothing below writes again, such as a carried cooldown that
    // has run out or the slots of an earlier map with more nodes. Until the commit the store is
    // only partly filled, so no other commit should be placed in between.
    Prefs().DeleteAll();
    // The remaining times written below are counted from this instant when they are read back, so
    // the two have to belong to the same save.
    SaveTime();
    SaveCurrencyManagerState();
    if (TurretsCardManager* cards = TurretsCardManager::instance) {
        SaveSelectedTurrets(cards->GetSelectedTurretIdsForSave());
        SaveCardLevels(cards->GetAllCards());
    }
    SaveLevel(level);
    SaveStage(stage);
    if (const MergePlane* plane = MergePlane::instance) {
        SaveCreateTurretCost(plane->buyCost);
        SaveCreateTurretMergeLevel(plane->mergeLevel);
    }
    if (const DoubleDamageManager* boost = DoubleDamageManager::instance) {
        SaveDoubleDamageTimer(boost->GetRemainingTimeAsString());
        SaveDoubleDamageAdRewardProgress(boost->GetAdRewardProgress());
    } else {
        SaveDoubleDamageTimer(doubleDamageTime);
        SaveDoubleDamageAdRewardProgress(doubleDamageProgress);
    }
    SaveDoubleGoldTimer(doubleGoldTime);
    SaveDoubleGoldAdRewardProgress(doubleGoldProgress);
    SaveTurrets();
    SaveShopAdItems();
    SaveTutorialState(tutorialStep);
    // In the background the commit's own outcome is known later: a failure is reported by the
    // next save, and its values go to disk with that one.
    if (Status saved = waitForDisk ? Prefs().Save() : Prefs().SaveInBackground(); !saved) {
        Log::Error("saving the game failed: {0}", saved.ErrorText());
        return false;
    }
    return true;
}

// The log line and the stored value come from the same instant. The local time of day serves the
// log alone; what is stored is the encoded number, as text because it needs all 64 bits.
void SaveGameManager::SaveTime() {
    const std::int64_t now = SavedTime::Now();
    const SavedTime::TimeOfDay time = SavedTime::LocalTimeOfDay(now);
    Log::Info(" Saving time: {0}:{1}:{2}", time.hour, time.minute, time.second);
    Prefs().SetString(Constants::SAVE_TIME, SavedTime::ToText(now));
}

void SaveGameManager::SaveCurrencyManagerState() {
    const CurrencyManager* wallet = CurrencyManager::instance;
    if (wallet == nullptr) return;
    SaveCurrency(*wallet);
    SaveCards(*wallet);
}

void SaveGameManager::SaveCurrency(const CurrencyManager& currencyManager) {
    Prefs().SetInt(Constants::SAVE_PREMIUM_CURRENCY, currencyManager.premiumCurrency);
    Prefs().SetInt(Constants::SAVE_SOFT_CURRENCY, currencyManager.softCurrecy);
    Prefs().SetInt(Constants::SAVE_GOLD_CURRENCY, currencyManager.gold);
}

// Writes one key per card id in the wallet's map: 3 copies of card 7 become the value 3 under the
// prefix followed by 7. An id that is not in the map gets no key.
void SaveGameManager::SaveCards(const CurrencyManager& currencyManager) {
    for (const auto& [cardId, copies] : currencyManager.cardCurrencies)
        Prefs().SetInt(KeyOf(Constants::SAVE_CARD_COUNT, cardId), copies);
}

void SaveGameManager::SaveSelectedTurrets(const std::string& turretIds) {
    Prefs().SetString(Constants::SELECTED_TURRETS, turretIds);
}

// Keys use the card's DefId and not its place in the list, so reordering the cards leaves saved
// levels with their owners. Changing a DefId would detach its saved level.
void SaveGameManager::SaveCardLevels(const std::vector<TurretCard*>& cards) {
    for (const TurretCard* card : cards)
        if (card != nullptr) Prefs().SetInt(KeyOf(Constants::SAVE_CARD_LEVEL, card->DefId), card->cardLevel);
}

void SaveGameManager::SaveLevel(int levelIndex) {
    Prefs().SetInt(Constants::WORLD_LEVEL_COUNT, levelIndex);
}

void SaveGameManager::SaveStage(int stageIndex) {
    Prefs().SetInt(Constants::LEVEL_STAGE_COUNT, stageIndex);
}

void SaveGameManager::SaveCreateTurretCost(int cost) {
    Prefs().SetInt(Constants::BUY_TURRET_COST, cost);
}

// The value passed in as cost is the merge plane's merge level.
void SaveGameManager::SaveCreateTurretMergeLevel(int cost) {
    Prefs().SetInt(Constants::BUY_TURRET_MERGE_LEVEL, cost);
}

void SaveGameManager::SaveDoubleDamageTimer(const std::string& timeRemaining) {
    Prefs().SetString(Constants::DOUBLE_DAMAGE_REMAINING_SECS, timeRemaining);
}

void SaveGameManager::SaveDoubleDamageAdRewardProgress(int progress) {
    Prefs().SetInt(Constants::DOUBLE_DAMAGE_AD_REWARD_PROGRESS, progress);
}

void SaveGameManager::SaveDoubleGoldTimer(const std::string& timeRemaining) {
    Prefs().SetString(Constants::DOUBLE_GOLD_REMAINING_SECS, timeRemaining);
}

void SaveGameManager::SaveDoubleGoldAdRewardProgress(int progress) {
    Prefs().SetInt(Constants::DOUBLE_GOLD_AD_REWARD_PROGRESS, progress);
}

// Both groups of nodes write to the same keys, told apart by orderId alone. The numbers therefore
// have to be unique across the two lists, or the later node overwrites the earlier one.
void SaveGameManager::SaveTurrets() {
    const MergePlane* plane = MergePlane::instance;
    if (plane == nullptr) return;
    SaveTurretsFrom(plane->mergeNodes);
    SaveTurretsFrom(plane->inMapNodes);
}

// Empty references are skipped. For a live node the lock state is written whether or not a turret
// stands on it.
void SaveGameManager::SaveTurretsFrom(const std::vector<Ref<TurretNode>>& nodes) {
    for (const Ref<TurretNode>& ref : nodes) {
        const TurretNode* node = ref.Get();
        if (node == nullptr) continue;
        SaveNodeLockedState(*node);
        SaveTurretFromNode(*node);
    }
}

// Stores 1 for LOCKED and 0 for any other state, so the differences between the other states are
// not kept.
void SaveGameManager::SaveNodeLockedState(const TurretNode& node) {
    Prefs().SetInt(KeyOf(Constants::IS_NODE_LOCKED, node.orderId),
                   node.nodeState == TurretNodeState::LOCKED ? 1 : 0);
}

// Writes the card id and merge level of the turret on a slot, or -1 for both when there is none to
// save. A turret without a card counts as none, since there is no id to rebuild it from.
void SaveGameManager::SaveTurretFromNode(const TurretNode& node) {
    const Turret* turret = node.GetNodeTurret();
    // A turret destroyed this frame still stands until the frame ends; it is gone for the save.
    if (turret == nullptr || turret->GetGameObject()->IsDestroying() || turret->turretCard == nullptr) {
        // An empty slot is written out instead of skipped: when the slot keys are written alone,
        // without a clear, an old turret's values would otherwise remain and bring it back.
        Prefs().SetInt(KeyOf(Constants::IN_GAME_TURRET_ID, node.orderId), -1);
        Prefs().SetInt(KeyOf(Constants::IN_GAME_TURRET_MERGE_LEVEL, node.orderId), -1);
        return;
    }
    // The slot number comes from the turret's own link to its node when that is set, and from the
    // node being walked when it is not.
    const TurretNode* own = turret->turretsNode.Get();
    const int orderId = own != nullptr ? own->orderId : node.orderId;
    Prefs().SetInt(KeyOf(Constants::IN_GAME_TURRET_ID, orderId), turret->turretCard->DefId);
    Prefs().SetInt(KeyOf(Constants::IN_GAME_TURRET_MERGE_LEVEL, orderId), turret->mergeLevel);
}

// Keeps what is left of each stored cooldown, counted from the time of the old save. With 300
// seconds stored and 120 passed, 180 are carried; with 400 passed the item is dropped. With a shop
// in the scene the list stays empty, because the shop writes its own values.
void SaveGameManager::CarryShopCooldowns() {
    // Emptied first, so entries from the previous save are not written a second time.
    carriedShopCooldowns.clear();
    if (ShopScreenManager::instance != nullptr) return;
    const std::string prefix = Constants::SHOP_ITEM_AD_COOLDOWN;
    const std::int64_t savedAt = LoadGameManager::GetSavedTime();
    for (const std::string& key : Prefs().Keys()) {
        // A key must start with the prefix and have something after it; the prefix alone names no
        // item.
        if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) continue;
        std::string name = key.substr(prefix.size());
        const std::int64_t left =
            SavedTime::RemainingAfterOffline(LoadGameManager::GetShopItemAdCooldown(name), savedAt);
        // The narrowing is fine for values SaveShopAdItem wrote: they were stored as int and the
        // time passed can only make them smaller.
        if (left > 0) carriedShopCooldowns.emplace_back(std::move(name), static_cast<int>(left));
    }
}

// Without a shop in the scene the saved cooldowns go on running down and are written again, so a
// scene without the shop never hands out a free chest early.
void SaveGameManager::SaveShopAdItems() {
    if (ShopScreenManager* shop = ShopScreenManager::instance) {
        shop->SaveShopAdItems();
        return;
    }
    for (const auto& [name, seconds] : carriedShopCooldowns)
        SaveShopAdItem(name, seconds);
}

// The key is the prefix followed directly by the item's name, which is the form CarryShopCooldowns
// cuts apart again.
void SaveGameManager::SaveShopAdItem(const std::string& shopItemId, int cooldown) {
    Prefs().SetInt(std::string(Constants::SHOP_ITEM_AD_COOLDOWN) + shopItemId, cooldown);
}

void SaveGameManager::SaveTutorialState(int tutorialStep) {
    Prefs().SetInt(Constants::TUTORIAL_STEP, tutorialStep);
}

} // namespace game
