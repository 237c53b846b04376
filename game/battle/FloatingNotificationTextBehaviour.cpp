/*
 * Shows a short message that rises and fades, with a static provider as the way in for other code.
 * Awake registers the behaviour with the provider, which forwards each text to the one registered
 * last. ShowText puts the text back at its resting place, sets its time span and starts the rise.
 * Update works out the fade from the clock alone.
 */
#include "game/battle/FloatingNotificationTextBehaviour.h"

#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Time.h"
#include "platform/services/TweenService.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <limits>

namespace game {

using namespace platform;

// Real time, so a message shown while the game is paused still fades.
float FloatingNotificationTextBehaviour::Now() {
    return Time::RealtimeSinceStartup();
}

void FloatingNotificationTextBehaviour::Awake() {
    FloatingNotificationTextProvider::RegisterBehaviour(this);
}

void FloatingNotificationTextBehaviour::OnDestroy() {
    // Clears the pointer only if it is still this one, so a newer behaviour stays registered and
    // no destroyed one is left behind.
    if (FloatingNotificationTextProvider::active == this) FloatingNotificationTextProvider::active = nullptr;
}

float FloatingNotificationTextBehaviour::NormalizedLifetime() const {
    const float span = dieAt - startAt;
    // The negated test also catches NaN. A span of zero or less counts as already over.
    if (!(span > 0.0f)) return 1.0f;
    return std::clamp((Now() - startAt) / span, 0.0f, 1.0f);
}

void FloatingNotificationTextBehaviour::ResetAnimation() {
    RectTransform* rect = GetGameObject()->GetRectTransform();
    if (rect == nullptr) return;
    // The rise must stop first, or it would go on moving the text after the reset.
    TweenService::Stop(GetGameObject());
    // The resting place is read once, before the first rise has moved the text. Reading it again
    // in mid-rise would make each message start higher than the one before.
    if (!restKnown) {
        restPosition = {rect->anchoredPosition, 0.0f};
        restKnown = true;
    }
    rect->anchoredPosition = {restPosition.x, restPosition.y};
}

void FloatingNotificationTextBehaviour::ShowText(const std::string& text, float duration) {
    GameObject* object = GetGameObject();
    object->SetActive(true);
    ResetAnimation();
    if (TextComponent) TextComponent->SetText(text);
    startAt = Now();
    dieAt = startAt + duration;
    object->SetAsLastSibling();
    if (CanvasGroupComponent) CanvasGroupComponent->alpha = 1.0f;
    // Without a positive duration there is no rise, and the text stays at its resting place.
    if (object->GetRectTransform() != nullptr && duration > 0.0f)
        TweenService::MoveTo(object, {{"y", restPosition.y + riseDistance},
                                      {"islocal", true},
                                      {"time", duration},
                                      {"easetype", Ease::QUAD_OUT}});
}

void FloatingNotificationTextBehaviour::Update() {
    if (!CanvasGroupComponent) return;
    // A 2 second message is opaque until 1.5 seconds; at 1.75 its lifetime is 0.875 and alpha is
    // 0.5. The second condition keeps this running past dieAt until alpha has reached 0, since the
    // last frame before the end may leave a faint rest.
    if (Now() < dieAt || CanvasGroupComponent->alpha > std::numeric_limits<float>::denorm_min())
        CanvasGroupComponent->alpha = 1.0f - std::clamp((NormalizedLifetime() - 0.75f) * 4.0f, 0.0f, 1.0f);
}

void FloatingNotificationTextProvider::ShowText(const std::string& text, float duration) {
    Log::Info("active: {0}", active != nullptr ? active->GetGameObject()->Path() : std::string("null"));
    // With no behaviour registered the text is dropped and only a log line remains.
    if (active != nullptr)
        active->ShowText(text, duration);
    else
        Log::Info("There is no FloatingNotificationText assigned");
}

void FloatingNotificationTextProvider::RegisterBehaviour(FloatingNotificationTextBehaviour* behaviour) {
    active = behaviour;
}

} // namespace game
