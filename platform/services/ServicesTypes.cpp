// Reflection of the popup service, popups and the message bus, so content sets up popups and the
// automation console opens, fills and closes them and sends messages.
#include "platform/assets/AssetReferences.h"
#include "platform/services/MessageBus.h"
#include "platform/services/Popup.h"
#include "platform/services/PopupService.h"

#include <rttr/registration>

// The two Subscribe overloads share one reflected name and are told apart by their arguments.
// Taking the address of an overloaded function is ambiguous, so select_overload spells out each
// signature, and these must follow any change to MessageBus::Subscribe. The Listener alias keeps
// both spellings equal. MessageBus gets no constructor here, so this registration offers its
// methods but no way to create one, while the two components can be created as raw pointers.
// Object references are registered for the two components only, after their classes.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace platform;

    registration::class_<Popup>("Popup")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("labels", &Popup::labels)
        .property("images", &Popup::images)
        .property("autoCloseSeconds", &Popup::autoCloseSeconds)
        .property("queued", &Popup::queued)
        .property("pointer", &Popup::pointer)
        .method("SetLabel", &Popup::SetLabel)
        .method("SetImage", &Popup::SetImage)
        .method("Show", &Popup::Show)
        .method("Close", &Popup::Close)
        .method("IsShown", &Popup::IsShown)
        .method("IsWaiting", &Popup::IsWaiting)
        .method("PointAt", &Popup::PointAt)
        .method("IsClosed", &Popup::IsClosed);

    registration::class_<PopupService>("PopupService")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("popupTemplates", &PopupService::popupTemplates)
        .property("popupParent", &PopupService::popupParent)
        .method("GetPopup", &PopupService::GetPopup)
        .method("OpenPopups", &PopupService::OpenPopups)
        .method("WaitingPopups", &PopupService::WaitingPopups);

    using Listener = std::function<void()>;
    registration::class_<MessageBus>("MessageBus")
        .method("Send", &MessageBus::Send)
        .method("Subscribe",
                select_overload<EventToken(const std::string&, Listener)>(&MessageBus::Subscribe))
        .method("Subscribe",
                select_overload<EventToken(const std::string&, Object*, Listener)>(&MessageBus::Subscribe))
        .method("Unsubscribe", &MessageBus::Unsubscribe)
        .method("ListenerCount", &MessageBus::ListenerCount)
        .method("Clear", &MessageBus::Clear);

    RegisterObjectReferences<Popup>();
    RegisterObjectReferences<PopupService>();
}
