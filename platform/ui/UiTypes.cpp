// Reflection of the UI components, so content builds them by name and the automation console
// reads, sets and presses them.
#include "platform/assets/AssetReferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Padding.h"
#include "platform/ui/Text.h"

#include <rttr/registration>

// The strings are the names by which content reaches each type, so renaming one breaks content
// that uses it. Components are constructed as raw pointers, while Padding, a plain value struct,
// is constructed as an object and has no object-reference registration at the end. Properties
// bound to a member pointer are written directly; fillAmount and text go through their setters,
// which keeps the clamp on fillAmount. "type" and "imageType" reach the same field. A new
// component needs both its class_ block and its line in the closing list.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace platform;

    registration::enumeration<Canvas::RenderMode>("Canvas::RenderMode")(
        value("SCREEN_SPACE", Canvas::RenderMode::SCREEN_SPACE),
        value("WORLD_SPACE", Canvas::RenderMode::WORLD_SPACE));
    registration::class_<Canvas>("Canvas")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("renderMode", &Canvas::renderMode)
        .property("sortingOrder", &Canvas::sortingOrder);

    registration::enumeration<Image::ImageType>("Image::ImageType")(
        value("SIMPLE", Image::ImageType::SIMPLE), value("FILLED", Image::ImageType::FILLED));
    registration::class_<Image>("Image")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("sprite", &Image::sprite)
        .property("color", &Image::color)
        .property("imageType", &Image::type)
        .property("type", &Image::type)
        .property("fillAmount", &Image::GetFillAmount, &Image::SetFillAmount)
        .property("raycastTarget", &Image::raycastTarget)
        .property("preserveAspect", &Image::preserveAspect)
        .method("SetFillAmount", &Image::SetFillAmount);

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

    registration::class_<Button>("Button")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("interactable", &Button::interactable)
        .property("targetGraphic", &Button::targetGraphic)
        .method("Click", &Button::Click)
        .method("IsInteractable", &Button::IsInteractable)
        .method("IsPressed", &Button::IsPressed);

    registration::class_<CanvasGroup>("CanvasGroup")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("alpha", &CanvasGroup::alpha)
        .property("interactable", &CanvasGroup::interactable)
        .property("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .method("EffectiveAlpha", &CanvasGroup::EffectiveAlpha)
        .method("AllowsInteraction", &CanvasGroup::AllowsInteraction);

    registration::class_<Padding>("Padding")
        .constructor<>()(policy::ctor::as_object)
        .property("left", &Padding::left)
        .property("right", &Padding::right)
        .property("top", &Padding::top)
        .property("bottom", &Padding::bottom);
    registration::enumeration<GridLayoutGroup::Corner>("GridLayoutGroup::Corner")(
        value("UPPER_LEFT", GridLayoutGroup::Corner::UPPER_LEFT),
        value("UPPER_RIGHT", GridLayoutGroup::Corner::UPPER_RIGHT),
        value("LOWER_LEFT", GridLayoutGroup::Corner::LOWER_LEFT),
        value("LOWER_RIGHT", GridLayoutGroup::Corner::LOWER_RIGHT));
    registration::enumeration<GridLayoutGroup::Constraint>("GridLayoutGroup::Constraint")(
        value("FLEXIBLE", GridLayoutGroup::Constraint::FLEXIBLE),
        value("FIXED_COLUMN_COUNT", GridLayoutGroup::Constraint::FIXED_COLUMN_COUNT),
        value("FIXED_ROW_COUNT", GridLayoutGroup::Constraint::FIXED_ROW_COUNT));
    registration::class_<GridLayoutGroup>("GridLayoutGroup")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("cellSize", &GridLayoutGroup::cellSize)
        .property("spacing", &GridLayoutGroup::spacing)
        .property("startCorner", &GridLayoutGroup::startCorner)
        .property("constraint", &GridLayoutGroup::constraint)
        .property("constraintCount", &GridLayoutGroup::constraintCount)
        .property("padding", &GridLayoutGroup::padding)
        .method("LayoutChildren", &GridLayoutGroup::LayoutChildren)
        .method("ColumnCount", &GridLayoutGroup::ColumnCount);

    RegisterObjectReferences<Canvas>();
    RegisterObjectReferences<Image>();
    RegisterObjectReferences<Text>();
    RegisterObjectReferences<Button>();
    RegisterObjectReferences<CanvasGroup>();
    RegisterObjectReferences<GridLayoutGroup>();
}
