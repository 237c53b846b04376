// The bytes are the store file: the preference store opens it (recovering or moving it aside as it
// must), every key is read as every type, a few are set and saved. Then the saved game is loaded
// from it, so that odd values meet the game: by a wallet and a card collection alone, and by the
// battle scene (merge area, slots and spawner too), played a little and saved again.
#include "game/battle/TurretCard.h"
#include "game/board/MergePlane.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/LoadGameManager.h"
#include "game/economy/SaveGameManager.h"
#include "game/economy/TurretsCardManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PreferenceStore.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace platform;

namespace {

const fs::path& DataDir() {
    // Memory-backed where there is such a place: every input is opened, checked and saved with
    // fsync, which on a disk is most of the time of a run.
    static const fs::path dir = [] {
        std::error_code error;
        const fs::path base =
            fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
        return base / ("lootguard-fuzz-store-" + std::to_string(::getpid()));
    }();
    return dir;
}

void FreshDataDir(const std::uint8_t* data, std::size_t size) {
    std::error_code ignored;
    fs::remove_all(DataDir(), ignored);
    fs::create_directories(DataDir());
    std::ofstream out(DataDir() / PlayerPrefs::FILE_NAME, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void ReadEverything(PreferenceStore& store) {
    for (const std::string& key : store.Keys()) {
        (void)store.GetInt(key, 7);
        (void)store.GetFloat(key, 7.0f);
        (void)store.GetString(key, "seven");
        (void)store.HasKey(key);
    }
}

struct Cards {
    std::vector<std::unique_ptr<game::TurretCard>> all;
    game::TurretCard* Make(int id, game::TurretCardType type) {
        auto card = std::make_unique<game::TurretCard>();
        card->DefId = id;
        card->type = type;
        all.push_back(std::move(card));
        return all.back().get();
    }
};

void LoadTheSavedGame() {
    Cards cards;
    World world;
    auto collectionObject = std::make_unique<GameObject>("TurretsCardManager");
    auto* collection = collectionObject->AddComponent<game::TurretsCardManager>();
    collection->singleTargetTurrets = {cards.Make(1, game::TurretCardType::SINGLE_TARGET),
                                       cards.Make(2, game::TurretCardType::SINGLE_TARGET)};
    collection->splashTurrets = {cards.Make(6, game::TurretCardType::SPLASH)};
    collection->utilityCards = {cards.Make(18, game::TurretCardType::UTILITY)};
    world.Adopt(std::move(collectionObject));
    auto walletObject = std::make_unique<GameObject>("CurrencyManager");
    walletObject->AddComponent<game::CurrencyManager>();
    world.Adopt(std::move(walletObject));
    auto savesObject = std::make_unique<GameObject>("SaveGameManager");
    auto* saves = savesObject->AddComponent<game::SaveGameManager>();
    world.Adopt(std::move(savesObject));
    world.Step(1.0f / 60.0f); // first frame: the managers read the saved game

    using game::LoadGameManager;
    (void)LoadGameManager::GetSavedTime();
    (void)LoadGameManager::GetElapsedSecondsSinceSave();
    (void)LoadGameManager::GetSavedLevel();
    (void)LoadGameManager::GetSavedStage();
    (void)LoadGameManager::GetSavedBuyTurretCost();
    (void)LoadGameManager::GetSavedBuyTurretMergeLevel();
    (void)LoadGameManager::GetDoubleDamageRemainingTime();
    (void)LoadGameManager::GetDoubleDamageAdRewardProgress();
    (void)LoadGameManager::GetDoubleGoldRemainingTime();
    (void)LoadGameManager::GetDoubleGoldAdRewardProgress();
    (void)LoadGameManager::GetSavedTutorialStep();
    (void)LoadGameManager::GetShopItemAdCooldown("Uncommon Chest");
    for (int orderId = 0; orderId < 16; ++orderId) {
        (void)LoadGameManager::GetSavedNodeLockState(orderId);
        (void)LoadGameManager::GetSavedTurretId(orderId);
        (void)LoadGameManager::GetSavedTurretMergeLevel(orderId);
    }
    // What was loaded is played with a little and saved back.
    if (game::CurrencyManager* wallet = game::CurrencyManager::instance) {
        wallet->ModifyGold(-5);
        wallet->ModifySoftCurrency(100);
        wallet->ModifyCardCurrency(2, 3);
    }
    collection->LevelUpCardById(1);
    (void)collection->GetSelectedTurretIdsForSave();
    saves->SaveAllData();
    world.Step(1.0f / 60.0f);
    while (!world.Roots().empty())
        DestroyImmediate(world.Roots().front().get());
}

void PlayTheBattle() {
    World world;
    Input::Install(world);
    if (!AssetDatabase::InstallScenes(world).Ok() || !world.LoadSceneNow("Battle").Ok()) __builtin_trap();
    for (int frame = 0; frame < 3; ++frame)
        world.Step(1.0f / 60.0f);
    if (game::MergePlane* plane = game::MergePlane::instance) {
        plane->UpgradeMergeLevel();
        plane->CreateRandomTurret();
    }
    if (game::SaveGameManager* saves = game::SaveGameManager::instance) saves->SaveAllData();
    world.Step(1.0f / 60.0f);
    while (!world.Roots().empty())
        DestroyImmediate(world.Roots().front().get());
    // Levels and stages carry run-time state ("rewarded"); the next input starts from the files.
    AssetDatabase::Clear();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetConsoleEnabled(false);
    Log::SetCaptureLimit(64);
    AssetDatabase::SetContentRoot(LOOTGUARD_CONTENT_DIR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FreshDataDir(data, size);
    bool holdsValues = false;
    {
        PreferenceStore store(DataDir() / PlayerPrefs::FILE_NAME);
        holdsValues = !store.Keys().empty();
        ReadEverything(store);
        store.SetInt("fuzz_int", static_cast<int>(size));
        store.SetFloat("fuzz_float", 0.5f);
        store.SetString("fuzz_text", "x");
        (void)store.Save();
        store.DeleteKey("fuzz_int");
        (void)store.SaveInBackground();
    }
    // The saved game's own read path, over the file as the first open left it.
    FreshDataDir(data, size);
    Application::SetDataDirectory(DataDir());
    LoadTheSavedGame();
    PlayerPrefs::Close();
    // The battle is slow to load; a file that held nothing gives it only the defaults to read.
    if (!holdsValues) return 0;
    FreshDataDir(data, size);
    Application::SetDataDirectory(DataDir());
    PlayTheBattle();
    PlayerPrefs::Close();
    return 0;
}
