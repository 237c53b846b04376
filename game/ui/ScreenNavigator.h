#pragma once
// Moves between the game's screens from the bottom bar: the battle, the card screen and the shop.
// One screen is shown at a time; the others are hidden by their CanvasGroup (no alpha, no
// presses, no raycasts) and never switched off, because the managers on a hidden screen must go
// on loading and saving. Screens are the children of the canvas named "BattleScreen",
// "CardsScreen" and "ShopScreen", looked up when needed: a missing one is skipped with a warning,
// and the shop falls back to its placeholder screen until the shop itself is in the scene.

#include "platform/core/Component.h"
#include "platform/math/Color.h"

#include <set>
#include <string>

namespace platform {
class Button;
}

namespace game {

class ScreenNavigator : public platform::Component {
public:
    ScreenNavigator() {}
    static inline ScreenNavigator* instance = nullptr;
    static constexpr const char* BATTLE_SCREEN = "BattleScreen";
    static constexpr const char* CARDS_SCREEN = "CardsScreen";
    static constexpr const char* SHOP_SCREEN = "ShopScreen";

    platform::Ref<platform::Button> battleButton;
    platform::Ref<platform::Button> turretsButton;
    platform::Ref<platform::Button> shopButton;
    // Where the screens are; empty means this object's parent (the canvas the bar sits on).
    platform::Ref<platform::GameObject> screensRoot;
    std::string startScreen = BATTLE_SCREEN;
    // The bar button of the screen shown, and the others.
    platform::Color selectedColor = platform::Color::White();
    platform::Color idleColor{0.62f, 0.58f, 0.52f, 1.0f};
    std::string currentScreen;

    // Shows the screen with that name and hides the others; false (and one warning) when there is
    // no such screen, and then nothing changes.
    bool ShowScreen(const std::string& name);
    bool ShowBattleScreen() { return ShowScreen(BATTLE_SCREEN); }
    bool ShowCardsScreen() { return ShowScreen(CARDS_SCREEN); }
    bool ShowShopScreen() { return ShowScreen(SHOP_SCREEN); }
    const std::string& GetCurrentScreen() const { return currentScreen; }
    // The screen object a name stands for now (the placeholder for a missing shop), or null.
    platform::GameObject* FindScreen(const std::string& name);

    static void HideScreen(platform::GameObject* screen);
    static void RevealScreen(platform::GameObject* screen);
    static bool IsScreenShown(const platform::GameObject* screen);

    RTTR_ENABLE(platform::Component)

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    platform::GameObject* Root() const;
    platform::GameObject* FindChildScreen(const std::string& name) const;
    void MarkButtons();
    void KeepUnderBar(platform::GameObject* screen);

    std::set<std::string> warned;
};

} // namespace game
