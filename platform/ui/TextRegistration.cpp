/*
 * Registers the Text component and its two enums with RTTR, so a label can be created, configured
 * and laid out by string name.
 */
#include "platform/assets/AssetReferences.h"
#include "platform/ui/Text.h"

#include <rttr/registration>

// "text" is bound to SetText, so a value set by name takes the same route as game code.
// characterCount has no setter because it is a result: it tells how many characters the last
// layout held, and is 0 before the first one.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace platform;

    registration::enumeration<Text::TextAlignment>("Text::TextAlignment")(
        value("LEFT", Text::TextAlignment::LEFT), value("CENTER", Text::TextAlignment::CENTER),
        value("RIGHT", Text::TextAlignment::RIGHT));
    registration::enumeration<Text::TextRenderMode>("Text::TextRenderMode")(
        value("DEFAULT", Text::TextRenderMode::DEFAULT), value("NO_RENDER", Text::TextRenderMode::NO_RENDER));
    registration::class_<Text>("Text")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("text", &Text::GetText, &Text::SetText)
        .property("color", &Text::color)
        .property("fontSize", &Text::fontSize)
        .property("alignment", &Text::alignment)
        .property("richText", &Text::richText)
        .property("renderMode", &Text::renderMode)
        .property_readonly("characterCount", &Text::GetCharacterCount)
        .method("SetText", &Text::SetText)
        .method("ForceMeshUpdate", &Text::ForceMeshUpdate)
        .method("UpdateVertexData", &Text::UpdateVertexData);
    RegisterObjectReferences<Text>();
}
