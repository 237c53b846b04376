#include "platform/assets/AssetReferences.h"
#include "platform/ui/Text.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace rttr;
    using namespace platform;

    registration::enumeration<Text::TextAlignment>("Text::TextAlignment")(
        value("LEFT", Text::TextAlignment::LEFT), value("CENTER", Text::TextAlignment::CENTER),
        value("RIGHT", Text::TextAlignment::RIGHT));
    registration::class_<Text>("Text")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("text", &Text::GetText, &Text::SetText)
        .property("color", &Text::color)
        .property("fontSize", &Text::fontSize)
        .property("alignment", &Text::alignment)
        .property("richText", &Text::richText)
        .method("SetText", &Text::SetText);
    RegisterObjectReferences<Text>();
}
