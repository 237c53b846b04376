#pragma once
// Fades and gates a whole UI subtree at once: a popup fading in, a locked panel. Groups nest:
// the subtree's alpha is the product of every enabled group's alpha from it up to the root, and
// it is interactable only while every enabled group on the way is. A disabled group counts as
// absent, so switching the component off is the way to lift its effect.

#include "platform/core/Component.h"

namespace platform {

class CanvasGroup : public Component {
public:
    CanvasGroup() {}
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The alpha the object draws with: the product of the enabled groups on it and its parents
    // (1 for null or when there are none).
    static float EffectiveAlpha(const GameObject* object);
    // Whether no enabled group on the object or its parents switches interaction off.
    static bool AllowsInteraction(const GameObject* object);

    RTTR_ENABLE(Component)
};

} // namespace platform
