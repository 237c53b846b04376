#pragma once
// A pressable UI element. Presses reach it through Click(), from the pointer router or the
// automation console alike, and are dropped while the button cannot be used: switched off
// itself, disabled, hidden, or under a canvas group that is not interactable.

#include "platform/core/Event.h"
#include "platform/ui/Image.h"

namespace platform {

class Button : public Component {
public:
    Button() { usesUpdate = false; usesLateUpdate = false; }
    bool interactable = true;
    // The image that shows the pressed and disabled looks.
    Ref<Image> targetGraphic;
    Event<> onClick;

    // Raises onClick when the button can be used; tells whether it did.
    bool Click();
    // interactable, enabled, active in the hierarchy, and allowed by every canvas group above.
    bool IsInteractable() const;

    RTTR_ENABLE(Component)
};

} // namespace platform
