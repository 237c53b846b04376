/*
 * Registers the settings common to animation nodes, the alpha target names and the timing values
 * with RTTR during static initialisation. The strings are the names reflection looks members and
 * enum values up by, so changing one still compiles but breaks lookups by the old name. No
 * constructor is registered for either class.
 */
#include "vyre/nodes/animation/AlphaTargetType.h"
#include "vyre/nodes/animation/AnimationNodeModelBase.h"
#include "vyre/nodes/animation/AnimationTiming.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace rttr;
    using namespace Vyre;
    registration::class_<AnimationNodeModelBase>("AnimationNodeModelBase")
        .property("time", &AnimationNodeModelBase::time)
        .property("delay", &AnimationNodeModelBase::delay)
        .property("easeType", &AnimationNodeModelBase::easeType)
        .property("killActive", &AnimationNodeModelBase::killActive);
    registration::enumeration<AlphaTargetType>("AlphaTargetType")(
        value("CANVASGROUP", AlphaTargetType::CANVASGROUP), value("IMAGE", AlphaTargetType::IMAGE),
        value("TEXTLABEL", AlphaTargetType::TEXTLABEL), value("MESHRENDERER", AlphaTargetType::MESHRENDERER));
    registration::class_<AnimationTiming>("AnimationTiming")
        .property("time", &AnimationTiming::time)
        .property("delay", &AnimationTiming::delay)
        .property("easeType", &AnimationTiming::easeType);
}
