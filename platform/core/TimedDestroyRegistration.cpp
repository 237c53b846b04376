/*
 * Lets RTTR create TimedDestroy by name and set seconds; recycleTo is not exposed.
 */
#include "platform/core/TimedDestroy.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    rttr::registration::class_<platform::TimedDestroy>("TimedDestroy")
        .constructor<>()(rttr::policy::ctor::as_raw_ptr)
        .property("seconds", &platform::TimedDestroy::seconds);
}
