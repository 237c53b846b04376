/*
 * Adds the preset to the inherited timing settings; the node shares ownership of it, and an empty
 * pointer makes execution fail.
 */
#pragma once

#include "vyre/nodes/animation/AnimationNodeModelBase.h"
#include "vyre/nodes/animation/IAnimationPreset.h"

#include <memory>

namespace Vyre {

class AnimateWithPresetNodeModel : public AnimationNodeModelBase {
public:
    std::shared_ptr<IAnimationPreset> preset;

    RTTR_ENABLE(AnimationNodeModelBase)
};

} // namespace Vyre
