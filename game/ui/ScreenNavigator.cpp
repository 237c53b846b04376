/*
 * Bar clicks and the start screen both end in ShowScreen, the path that changes which screen is
 * visible. It looks the target up first, hides the other known screens, places the target below
 * the bar, reveals it, and only then records the name and recolours the buttons. Visibility lives
 * in each screen's CanvasGroup, so IsScreenShown reads it back from there and not from
 * currentScreen.
 */
#include "game/ui/ScreenNavigator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneSingleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

#include <array>
#include <memory>
#include <utility>

namespace game {

using namespace platform;

namespace {

// Every screen name the bar knows, each hidden while another one is shown.
constexpr std::array<const char*, 3> KNOWN_SCREENS = {
    ScreenNavigator::BATTLE_SCREEN, ScreenNavigator::CARDS_SCREEN, ScreenNavigator::SHOP_SCREEN};

// Adds the group on first use, so content need not put one on each screen. The screen must not be
// null.
CanvasGroup* GroupOf(GameObject* screen) {
    if (CanvasGroup* group = screen->GetComponent<CanvasGroup>()) return group;
    return screen->AddComponent<CanvasGroup>();
}

} // namespace

void ScreenNavigator::Awake() {
    ClaimSceneSingleton(instance, this);
    // A button left unassigned is skipped, and the others still work.
    if (Button* b = battleButton.Get()) b->onClick.Subscribe(this, [this] { ShowBattleScreen(); });
    if (Button* b = turretsButton.Get()) b->onClick.Subscribe(this, [this] { ShowCardsScreen(); });
    if (Button* b = shopButton.Get()) b->onClick.Subscribe(this, [this] { ShowShopScreen(); });
}

void ScreenNavigator::Start() {
    // The second test keeps a missing battle screen from being looked up twice. With startScreen
    // "Foo" and no such child, the first call warns and the second shows the battle.
    if (!ShowScreen(startScreen) && startScreen != BATTLE_SCREEN) ShowScreen(BATTLE_SCREEN);
}

void ScreenNavigator::OnDestroy() {
    ReleaseSceneSingleton(instance, this);
}

GameObject* ScreenNavigator::Root() const {
    if (GameObject* root = screensRoot.Get()) return root;
    return GetGameObject()->GetParent();
}

GameObject* ScreenNavigator::FindChildScreen(const std::string& name) const {
    GameObject* root = Root();
    if (root == nullptr) return nullptr;
    // Searches direct children only, and the first match wins. A child being destroyed is passed
    // over, so a replacement with the same name can be found.
    for (const std::unique_ptr<GameObject>& child : root->Children())
        if (child->GetName() == name && !child->IsDestroying()) return child.get();
    return nullptr;
}

GameObject* ScreenNavigator::FindScreen(const std::string& name) {
    return FindChildScreen(name);
}

bool ScreenNavigator::ShowScreen(const std::string& name) {
    GameObject* target = FindScreen(name);
    if (target == nullptr) {
        // insert().second is true only the first time a name goes in, which limits the warning to
        // one per name for this navigator.
        if (warned.insert(name).second)
            Log::Warning("{0}: there is no screen \"{1}\" under {2}", GetGameObject()->Path(), name,
                         Root() != nullptr ? Root()->Path() : std::string("no parent"));
        return false;
    }
    for (const char* known : KNOWN_SCREENS)
        if (GameObject* screen = FindChildScreen(known); screen != nullptr && screen != target)
            HideScreen(screen);
    KeepUnderBar(target);
    RevealScreen(target);
    currentScreen = name;
    MarkButtons();
    return true;
}

// A screen placed after the bar among the canvas's children would draw over it; it moves to just
// before the bar, so the bar (and the popups and messages after it) stay on top.
void ScreenNavigator::KeepUnderBar(GameObject* screen) {
    // Sibling indexes compare only under one parent, so a screen under a separate screensRoot is
    // left where it is. With the bar at 3, a screen at 5 is moved and one at 1 is not.
    GameObject* bar = GetGameObject();
    if (screen->GetParent() != bar->GetParent() || screen->GetSiblingIndex() < bar->GetSiblingIndex()) return;
    screen->SetSiblingIndex(bar->GetSiblingIndex());
}

// Compares against currentScreen, so it must run after ShowScreen has stored the new name.
void ScreenNavigator::MarkButtons() {
    const std::pair<Ref<Button>*, const char*> buttons[] = {
        {&battleButton, BATTLE_SCREEN}, {&turretsButton, CARDS_SCREEN}, {&shopButton, SHOP_SCREEN}};
    for (const auto& [button, screen] : buttons)
        if (Button* b = button->Get())
            if (Image* look = b->targetGraphic.Get())
                look->color = currentScreen == screen ? selectedColor : idleColor;
}

void ScreenNavigator::HideScreen(GameObject* screen) {
    if (screen == nullptr) return;
    CanvasGroup* group = GroupOf(screen);
    group->alpha = 0.0f;
    group->interactable = false;
    group->blocksRaycasts = false;
}

void ScreenNavigator::RevealScreen(GameObject* screen) {
    if (screen == nullptr) return;
    CanvasGroup* group = GroupOf(screen);
    group->alpha = 1.0f;
    group->interactable = true;
    group->blocksRaycasts = true;
}

bool ScreenNavigator::IsScreenShown(const GameObject* screen) {
    if (screen == nullptr || !screen->ActiveInHierarchy()) return false;
    const CanvasGroup* group = screen->GetComponent<CanvasGroup>();
    // A missing or disabled group hides nothing, so the screen counts as shown. With an enabled
    // group, alpha 0.3 and raycasts blocked is shown, while alpha 0 is not.
    return group == nullptr || !group->IsEnabled() || (group->alpha > 0.0f && group->blocksRaycasts);
}

} // namespace game
