/*
 * Makes Color known to RTTR under its own name: default-built by value, with its components
 * readable and writable by name.
 */
#include "platform/math/Color.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace rttr;
    using platform::Color;
    registration::class_<Color>("Color")
        .constructor<>()(policy::ctor::as_object)
        .property("r", &Color::r)
        .property("g", &Color::g)
        .property("b", &Color::b)
        .property("a", &Color::a);
}
