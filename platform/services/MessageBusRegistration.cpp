// The console sends named messages and counts their listeners.
#include "platform/services/MessageBus.h"

#include <rttr/registration>

// Runs during static initialization. Subscribe is registered twice under one name; select_overload
// picks each signature, since the bare address of an overloaded function is ambiguous, and rttr
// tells them apart by the arguments.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace platform;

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
}
