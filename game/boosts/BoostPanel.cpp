/*
 * Shows and hides the panel through its canvas group, on clicks subscribed in Start and released
 * in OnDestroy. No separate flag holds the state: SetShown writes the alpha and IsShown reads it
 * back, so the two cannot drift apart.
 */
#include "game/boosts/BoostPanel.h"

namespace game {

void BoostPanel::Start() {
    for (const platform::Ref<platform::Button>& ref : openButtons)
        if (platform::Button* button = ref.Get())
            openTokens.push_back(button->onClick.Subscribe(this, [this] { Show(); }));
    if (platform::Button* button = closeButton.Get())
        closeToken = button->onClick.Subscribe(this, [this] { Hide(); });
    // Hides the panel at start, whatever alpha the scene was saved with.
    SetShown(false);
}

void BoostPanel::OnDestroy() {
    std::size_t token = 0;
    for (const platform::Ref<platform::Button>& ref : openButtons) {
        platform::Button* button = ref.Get();
        if (button != nullptr && token < openTokens.size()) button->onClick.Unsubscribe(openTokens[token]);
        ++token;
    }
    if (platform::Button* button = closeButton.Get(); button != nullptr && closeToken != 0)
        button->onClick.Unsubscribe(closeToken);
}

void BoostPanel::Show() {
    SetShown(true);
}

void BoostPanel::Hide() {
    SetShown(false);
}

bool BoostPanel::IsShown() const {
    const platform::CanvasGroup* group = panelGroup.Get();
    return group != nullptr && group->alpha > 0.0f;
}

void BoostPanel::SetShown(bool shown) {
    platform::CanvasGroup* group = panelGroup.Get();
    if (group == nullptr) return;
    // The three values change together; alpha alone would leave an invisible panel that could
    // still take input.
    group->alpha = shown ? 1.0f : 0.0f;
    group->interactable = shown;
    group->blocksRaycasts = shown;
}

} // namespace game
