/*
 * Forwards UI happenings on an object to its VyreController as named events. Popup and Button
 * report through their own events, subscribed in Awake, while a Text is compared with its last
 * seen value in Update. Both paths end in SendTo, which finds the controller anew for each event.
 */
#include "game/ui/GraphEventRelay.h"

#include "vyre/controller/VyreController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Popup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

bool GraphEventRelay::SendTo(platform::GameObject& object, const std::string& eventName) {
    // Checked before the controller lookup, so an event switched off by an empty name logs no
    // warning on an object without a controller.
    if (eventName.empty()) return false;
    auto* controller = object.GetComponent<Vyre::VyreController>();
    if (controller == nullptr) {
        platform::Log::Warning("{0}: no VyreController to send the graph event \"{1}\" to", object.Path(),
                               eventName);
        return false;
    }
    controller->SendEvent(eventName);
    return true;
}

bool GraphEventRelay::Send(const std::string& eventName) {
    return SendTo(*GetGameObject(), eventName);
}

void GraphEventRelay::SendWhenShown(platform::Popup& popup, platform::GameObject& object,
                                    const std::string& eventName) {
    // A popup already on screen has passed its onShown, so waiting for that event would miss this
    // opening; the event is sent at once instead.
    if (popup.IsShown()) {
        SendTo(object, eventName);
        return;
    }
    // The object may be destroyed before the popup opens, so the handler keeps a Ref and asks it
    // again then, rather than holding the bare reference. The name is copied because the caller's
    // string may be gone too.
    platform::Ref<platform::GameObject> target(&object);
    popup.onShown.Subscribe(&object, [target, eventName] {
        if (platform::GameObject* live = target.Get()) SendTo(*live, eventName);
    });
}

void GraphEventRelay::Awake() {
    platform::GameObject* object = GetGameObject();
    if (auto* popup = object->GetComponent<platform::Popup>()) {
        // The handlers read the name fields when the event fires, so a name changed after Awake
        // still takes effect.
        popup->onShown.Subscribe(this, [this] { Send(openEvent); });
        popup->onClosed.Subscribe(this, [this] { Send(closeEvent); });
    }
    if (auto* button = object->GetComponent<platform::Button>())
        button->onClick.Subscribe(this, [this] { Send(pressEvent); });
    // Looked up once here so that objects without a Text leave Update at its first line; a Text
    // added later is not watched.
    watchingText = object->GetComponent<platform::Text>() != nullptr;
}

// Compares once per frame, so a label that goes from "10" to "12" and back to "10" between two
// updates sends nothing.
void GraphEventRelay::Update() {
    if (!watchingText) return;
    const platform::Text* label = GetGameObject()->GetComponent<platform::Text>();
    if (label == nullptr) {
        // Only Awake sets this flag, so once the Text is gone the watching ends for good.
        watchingText = false;
        return;
    }
    // What the scene's start-up writes in the first frame is the text the label wakes with.
    if (!primed) {
        primed = true;
        lastText = label->GetText();
        return;
    }
    // Compared in place: a copy is made only when the text did change.
    if (label->GetText() == lastText) return;
    // Stored before sending, so a text written while the event is handled is compared with this
    // one on the next frame and counts as a change of its own.
    lastText = label->GetText();
    Send(changedEvent);
}

} // namespace game
