/*
 * Exposes the label character scaling to reflection by name, with the vertex cache readable there
 * but not replaceable.
 */
#include "vyre/tween/LabelTweenExtension.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace rttr;
    using namespace Vyre;
    registration::class_<LabelTweenExtension>("LabelTweenExtension")
        .property_readonly("_meshCache", &LabelTweenExtension::_meshCache)
        .method("Cache", &LabelTweenExtension::Cache)
        .method("Scale", &LabelTweenExtension::Scale);
}
