/*
 * Registers a field, a getter with its setter and a lone getter with RTTR, making each reachable
 * by name.
 */
#include "vyre/support/Gauge.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace Vyre::test;
    rttr::registration::class_<Gauge>("Gauge")
        .constructor<>()(rttr::policy::ctor::as_raw_ptr)
        .property("level", &Gauge::level)
        .property("speed", &Gauge::GetSpeed, &Gauge::SetSpeed)
        .property_readonly("reading", &Gauge::GetReading);
}
