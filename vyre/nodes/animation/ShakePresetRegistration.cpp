/*
 * Registers the preset interface and the shake preset with RTTR. Execute is registered on the
 * interface, and the shake preset is created as a std::shared_ptr, the kind of pointer the preset
 * node's model holds.
 */
#include "vyre/nodes/animation/ShakePreset.h"
#include "vyre/tween/VyreTween.h"

#include "platform/core/Transform.h"
#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace rttr;
    using namespace Vyre;
    registration::class_<IAnimationPreset>("IAnimationPreset").method("Execute", &IAnimationPreset::Execute);
    registration::class_<ShakePreset>("ShakePreset")
        .constructor<>()(policy::ctor::as_std_shared_ptr)
        .property("shakeCount", &ShakePreset::shakeCount)
        .property("shakeStrength", &ShakePreset::shakeStrength)
        .property("fade", &ShakePreset::fade)
        .method("OffsetAt", &ShakePreset::OffsetAt);
    platform::RegisterShared<ShakePreset>();
}
