#pragma once
// The shipped battle with its card screen built: helpers to reach a card's view, the popup a tap
// opened and the floating message the game answered with.

#include "support/BattleWorld.h"

#include "game/battle/FloatingNotificationTextBehaviour.h"
#include "game/battle/TurretCard.h"
#include "game/cards/TurretCardGUI.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/TurretsCardManager.h"
#include "game/ui/ScreenNavigator.h"
#include "platform/services/PopupService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

namespace game::test {

class CardScreenWorld : public BattleWorld {
protected:
    void SetUp() override {
        LoadBattle();
        ASSERT_NE(TurretsCardManager::instance, nullptr);
        ASSERT_NE(CurrencyManager::instance, nullptr);
        // Cards are pressed on their screen; hidden, it takes no presses.
        ASSERT_NE(ScreenNavigator::instance, nullptr);
        ASSERT_TRUE(ScreenNavigator::instance->ShowCardsScreen());
    }
    static TurretCard* Card(int id) { return TurretsCardManager::instance->GetTurretCardById(id); }
    static CurrencyManager& Wallet() { return *CurrencyManager::instance; }
    TurretCardGUI* View(int id) {
        for (platform::GameObject* root : RootObjects())
            for (TurretCardGUI* view : root->GetComponentsInChildren<TurretCardGUI>(true))
                if (view->turretCard != nullptr && view->turretCard->DefId == id) return view;
        ADD_FAILURE() << "no view of card " << id;
        return nullptr;
    }
    std::vector<platform::GameObject*> RootObjects() {
        std::vector<platform::GameObject*> out;
        for (const auto& root : world.Roots())
            out.push_back(root.get());
        return out;
    }
    // The open popup of that class, if a tap opened one.
    template <typename T> T* OpenPopup() {
        for (platform::Popup* popup : platform::PopupService::instance->OpenPopups())
            if (T* info = popup->GetComponent<T>()) return info;
        return nullptr;
    }
    static std::string FloatingText() {
        const FloatingNotificationTextBehaviour* floating = FloatingNotificationTextProvider::active;
        if (floating == nullptr || !floating->TextComponent) return "";
        return floating->TextComponent->GetText();
    }
    static void SetCopies(int id, int copies) {
        Wallet().ModifyCardCurrency(id, copies - Wallet().GetCardCurrency(id));
    }
    static void SetSoft(int amount) { Wallet().ModifySoftCurrency(amount - Wallet().GetSoftCurrency()); }
    static bool Shown(const platform::Ref<platform::Text>& label) {
        return label && label->GetGameObject()->ActiveInHierarchy();
    }
};

} // namespace game::test
