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

} // namespace platform
