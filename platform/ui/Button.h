#pragma once
// A pressable UI element. Presses reach it through Click(), from the event system (a pointer
// released over the button it went down on) or the automation console alike, and are dropped
// while the button cannot be used: switched off itself, disabled, hidden, or under a canvas group
// that is not interactable. While a pointer holds it down it reads as pressed, for the pressed look.

#include "platform/core/Event.h"
#include "platform/input/PointerHandlers.h"
#include "platform/ui/Image.h"

namespace platform {

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    Button() {}
    bool interactable = true;
    // The image that shows the pressed and disabled looks.
    Ref<Image> targetGraphic;
    Event<> onClick;

    // Raises onClick when the button can be used; tells whether it did.
    bool Click();
    // interactable, enabled, active in the hierarchy, and allowed by every canvas group above.
    bool IsInteractable() const;
    // Held down by a pointer that went down on it while it could be used.
    bool IsPressed() const { return pressed; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

    RTTR_ENABLE(Component)

protected:
    void OnDisable() override { pressed = false; }

private:
    bool pressed = false;
};

} // namespace platform
