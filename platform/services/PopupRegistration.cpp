// Content sets up popups; the automation console fills, shows and closes them.
#include "platform/assets/AssetReferences.h"
#include "platform/assets/FieldRules.h"
#include "platform/reflect/EventRegistration.h"
#include "platform/services/Popup.h"

#include <rttr/registration>

// Runs during static initialisation, so Popup can be found by name before main starts. The strings
// are what content and the console look up, so renaming one breaks whatever uses the old name. The
// as_raw_ptr policy makes reflection hand out a plain pointer instead of RTTR's default
// shared_ptr. The bound on closeDelaySeconds finds its field by the same string as the property
// above, so both must change together.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace platform;

    registration::class_<Popup>("Popup")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("labels", &Popup::labels)
        .property("images", &Popup::images)
        .property("autoCloseSeconds", &Popup::autoCloseSeconds)
        .property("closeDelaySeconds", &Popup::closeDelaySeconds)
        .property("queued", &Popup::queued)
        .property("pointer", &Popup::pointer)
        .method("SetLabel", &Popup::SetLabel)
        .method("SetImage", &Popup::SetImage)
        .method("Show", &Popup::Show)
        .method("Close", &Popup::Close)
        .method("IsShown", &Popup::IsShown)
        .method("IsClosed", &Popup::IsClosed)
        .method("IsWaiting", &Popup::IsWaiting)
        .method("PointAt", &Popup::PointAt);
    RegisterEvent<Popup>("onShown", &Popup::onShown);
    RegisterEvent<Popup>("onClosed", &Popup::onClosed);
    RegisterObjectReferences<Popup>();
    FieldRules::AtLeast<Popup>("closeDelaySeconds", 0.0);
}
