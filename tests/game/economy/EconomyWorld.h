/*
 * Assembles an economy step by step: a test makes cards, may seed Prefs(), calls BuildManagers,
 * then steps the world so that the managers start. The fixture owns the cards, while the world
 * owns the managers once they are adopted. Each test works in its own data directory, which is
 * gone again after teardown.
 */
#pragma once
// A wallet and a card collection built in code over a fresh save directory, with cards made
// here: the economy without the battle scene around it.

#include "support/TestWorld.h"

#include "game/battle/TurretCard.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/TurretsCardManager.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PreferenceStore.h"

#include <filesystem>
#include <memory>
#include <unistd.h>
#include <vector>

namespace game::test {

class EconomyWorld : public platform::test::TestWorld {
protected:
    EconomyWorld() {
        // The process id separates test runs going on at the same time, the test name the tests
        // within one run. current_test_info() is null outside a running test, so the fixture can
        // only be constructed by one.
        dataDir = std::filesystem::temp_directory_path() /
                  ("lootguard-economy-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A directory left by a crashed run with the same process id would otherwise feed its
        // saves to this test.
        std::filesystem::remove_all(dataDir);
        platform::Application::SetDataDirectory(dataDir);
    }
    ~EconomyWorld() override {
        // Takes the first root afresh on every pass, because destroying an object changes the
        // list. The managers must go before the cards they point to, and those are freed only
        // after this body.
        while (!world.Roots().empty())
            platform::DestroyImmediate(world.Roots().front().get());
        // The store is closed before its directory is deleted beneath it.
        platform::PlayerPrefs::Close();
        // The clock is shared by the whole process, so a time fixed by one test would carry into
        // the next.
        platform::Clock::SetFixed(std::nullopt, std::nullopt);
        std::filesystem::remove_all(dataDir);
    }

    platform::PreferenceStore& Prefs() { return platform::PlayerPrefs::Get(); }

    // The returned pointer survives later calls: a growing vector moves the unique_ptrs, not the
    // cards. Ids are not checked for duplicates, and Card(id) finds the first.
    TurretCard* MakeCard(int id, TurretCardType type, TurretCardRarity rarity = TurretCardRarity::COMMON) {
        auto card = std::make_unique<TurretCard>();
        card->DefId = id;
        card->turretName = "card " + std::to_string(id);
        card->type = type;
        card->rarity = rarity;
        cards.push_back(std::move(card));
        return cards.back().get();
    }
    TurretCard* Card(int id) {
        for (auto& c : cards)
            if (c->DefId == id) return c.get();
        return nullptr;
    }

    // The default roster: 1 and 2 single target, 6 splash, 10 damage over time, 18 utility.
    void MakeDefaultCards() {
        MakeCard(1, TurretCardType::SINGLE_TARGET);
        MakeCard(2, TurretCardType::SINGLE_TARGET, TurretCardRarity::UNCOMMON);
        MakeCard(6, TurretCardType::SPLASH);
        MakeCard(10, TurretCardType::DOT, TurretCardRarity::RARE);
        MakeCard(18, TurretCardType::UTILITY, TurretCardRarity::UTILITY);
    }

    // Builds both managers, the card collection first unless walletFirst; their first frame
    // (and with it the loading of the saved game) runs on the next Step.
    void BuildManagers(bool walletFirst = false) {
        auto collectionObject = std::make_unique<platform::GameObject>("TurretsCardManager");
        collection = collectionObject->AddComponent<TurretsCardManager>();
        // Only cards made before this call reach the collection, in the order they were made.
        for (auto& card : cards) {
            switch (card->type) {
            case TurretCardType::SINGLE_TARGET:
                collection->singleTargetTurrets.push_back(card.get());
                break;
            case TurretCardType::SPLASH:
                collection->splashTurrets.push_back(card.get());
                break;
            case TurretCardType::FREEZE:
                collection->freezeTurrets.push_back(card.get());
                break;
            case TurretCardType::DOT:
                collection->damageOverTimeTurrets.push_back(card.get());
                break;
            case TurretCardType::UTILITY:
                collection->utilityCards.push_back(card.get());
                break;
            }
        }
        auto walletObject = std::make_unique<platform::GameObject>("CurrencyManager");
        wallet = walletObject->AddComponent<CurrencyManager>();
        // The order of adoption is all that walletFirst changes; both objects are complete by
        // then.
        if (walletFirst) world.Adopt(std::move(walletObject));
        world.Adopt(std::move(collectionObject));
        if (!walletFirst) world.Adopt(std::move(walletObject));
    }

    std::vector<int> SelectedIds() const {
        std::vector<int> ids;
        for (const TurretCard* card : collection->selectedCards)
            ids.push_back(card->DefId);
        return ids;
    }

    std::filesystem::path dataDir;
    std::vector<std::unique_ptr<TurretCard>> cards;
    // Null until BuildManagers, so SelectedIds must not be called earlier.
    TurretsCardManager* collection = nullptr;
    CurrencyManager* wallet = nullptr;
};

} // namespace game::test
