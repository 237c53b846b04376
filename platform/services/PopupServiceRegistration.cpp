/*
 * Makes PopupService known to reflection at static initialisation, so that its templates and
 * parent can be set by property name and its popup requests and lists called by method name.
 */
#include "platform/assets/AssetReferences.h"
#include "platform/services/PopupService.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace rttr;
    using namespace platform;

    registration::class_<PopupService>("PopupService")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("popupTemplates", &PopupService::popupTemplates)
        .property("popupParent", &PopupService::popupParent)
        .method("GetPopup", &PopupService::GetPopup)
        .method("OpenPopups", &PopupService::OpenPopups)
        .method("WaitingPopups", &PopupService::WaitingPopups);
    RegisterObjectReferences<PopupService>();
}
