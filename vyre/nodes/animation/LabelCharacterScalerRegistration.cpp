/*
 * Registers the two per-character operations with RTTR; neither a constructor nor Shared is
 * exposed to reflection.
 */
#include "vyre/nodes/animation/LabelCharacterScaler.h"

#include "platform/ui/Text.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace rttr;
    using namespace Vyre;
    registration::class_<LabelCharacterScaler>("LabelCharacterScaler")
        .method("Regenerate", &LabelCharacterScaler::Regenerate)
        .method("Scale", &LabelCharacterScaler::Scale);
}
