/*
 * Gates presses and clicks with a fresh IsInteractable check each time.
 */
#include "platform/ui/Button.h"

#include "platform/ui/CanvasGroup.h"

namespace platform {

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pressed = true;
}

void Button::OnPointerUp(PointerEventData&) {
    // Released without that check, so a button switched off while held does not stay pressed.
    pressed = false;
}

void Button::OnPointerClick(PointerEventData&) {
    Click();
}

} // namespace platform
