/*
 * Registers the Image component and its ImageType enum with RTTR, so an image can be created and
 * its properties read or set by string name.
 */
#include "platform/assets/AssetReferences.h"
#include "platform/ui/Image.h"

#include <rttr/registration>

// The block runs during static initialisation. fillAmount is bound to its accessors, so a value
// set by name is clamped like one set from code. "type" and "imageType" write the same member, so
// the later write wins.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace platform;

    registration::enumeration<Image::ImageType>("Image::ImageType")(
        value("SIMPLE", Image::ImageType::SIMPLE), value("FILLED", Image::ImageType::FILLED));
    registration::class_<Image>("Image")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("sprite", &Image::sprite)
        .property("color", &Image::color)
        .property("type", &Image::type)
        // The name content used while "type" was the content class key; kept so that content still reads.
        .property("imageType", &Image::type)
        .property("fillAmount", &Image::GetFillAmount, &Image::SetFillAmount)
        .property("raycastTarget", &Image::raycastTarget)
        .property("preserveAspect", &Image::preserveAspect)
        .method("SetFillAmount", &Image::SetFillAmount);
    RegisterObjectReferences<Image>();
}
