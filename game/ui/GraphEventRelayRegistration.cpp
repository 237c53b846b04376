/*
 * Registers GraphEventRelay with RTTR during static initialisation, so its four event properties
 * and Send can be reached by string name; the registered constructor returns a raw pointer that
 * RTTR itself never deletes.
 */
#include "game/ui/GraphEventRelay.h"

#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace rttr;
    using game::GraphEventRelay;
    registration::class_<GraphEventRelay>("GraphEventRelay")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("openEvent", &GraphEventRelay::openEvent)
        .property("closeEvent", &GraphEventRelay::closeEvent)
        .property("pressEvent", &GraphEventRelay::pressEvent)
        .property("changedEvent", &GraphEventRelay::changedEvent)
        .method("Send", &GraphEventRelay::Send);
    platform::RegisterObjectReferences<GraphEventRelay>();
}
