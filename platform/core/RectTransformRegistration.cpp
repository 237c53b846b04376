/*
 * Registers RectTransform's layout fields with RTTR, so they can be read and set by name;
 * instances created through reflection come back as raw pointers, which RTTR does not free.
 */
#include "platform/core/RectTransform.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace rttr;
    using platform::RectTransform;
    registration::class_<RectTransform>("RectTransform")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("anchorMin", &RectTransform::anchorMin)
        .property("anchorMax", &RectTransform::anchorMax)
        .property("pivot", &RectTransform::pivot)
        .property("anchoredPosition", &RectTransform::anchoredPosition)
        .property("sizeDelta", &RectTransform::sizeDelta);
}
