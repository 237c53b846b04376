/*
 * Makes the range circle's settings and methods reachable by name through RTTR.
 */
#include "game/battle/TurretRange.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// The private material is left out, because the circle makes its own at run time. Setting a
// property by name redraws nothing; DoRenderer must run afterwards for a changed radius, color or
// range to show.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::TurretRange;

    registration::class_<TurretRange>("TurretRange")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("lineRenderer", &TurretRange::lineRenderer)
        .property("radius", &TurretRange::radius)
        .property("numSegments", &TurretRange::numSegments)
        .property("color", &TurretRange::color)
        .property("nodeRange", &TurretRange::nodeRange)
        .method("ShowRange", &TurretRange::ShowRange)
        .method("HideRange", &TurretRange::HideRange)
        .method("SetRange", &TurretRange::SetRange)
        .method("DoRenderer", &TurretRange::DoRenderer);
    platform::RegisterObjectReferences<TurretRange>();
}
