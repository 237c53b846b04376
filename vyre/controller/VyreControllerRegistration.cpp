/*
 * Describes VyreController to RTTR so that code working by reflection can build one, read and
 * write its settings and send it a named event.
 */
#include "vyre/controller/VyreController.h"
#include "vyre/model/VyreGraph.h"

#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// The block runs during static initialisation. The strings are the lookup names, so renaming a
// member does not change them. SendEvent is overloaded, so select_overload picks the form that
// takes just the event name.
RTTR_REGISTRATION {
    using namespace Vyre;
    rttr::registration::class_<VyreController>("VyreController")
        .constructor<>()(rttr::policy::ctor::as_raw_ptr)
        .property("autoStart", &VyreController::autoStart)
        .property("autoStartInput", &VyreController::autoStartInput)
        .property("autoOnEnable", &VyreController::autoOnEnable)
        .property("autoOnEnableInput", &VyreController::autoOnEnableInput)
        .property("_assetGraph", &VyreController::_assetGraph)
        .property("boundGraph", &VyreController::GetBoundGraphContent, &VyreController::SetBoundGraphContent)
        .property("_selfReferenceIndex", &VyreController::_selfReferenceIndex)
        .property("_propertyNames", &VyreController::_propertyNames)
        .property("_references", &VyreController::_references)
        .property_readonly("IsGraphBound", &VyreController::IsGraphBound)
        .method("SendEvent", rttr::select_overload<void(std::string_view)>(&VyreController::SendEvent));
    platform::RegisterObjectReferences<platform::Object>();
}
