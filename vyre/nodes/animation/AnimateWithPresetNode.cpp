/*
 * Checks that a preset is set before reading the timing, then hands target and timing to the
 * preset. The tween it returns is registered and started by the base class.
 */
#include "vyre/nodes/animation/AnimateWithPresetNode.h"

namespace Vyre {

VyreTween* AnimateWithPresetNode::AnimateOnTarget(platform::Transform* target, NodeFlowData& flowData) {
    AnimateWithPresetNodeModel& model = Model();
    if (model.preset == nullptr) {
        SetError("No preset set: the node's \"preset\" setting is empty");
        return nullptr;
    }
    AnimationTiming timing;
    if (!ReadTiming(flowData, timing)) return nullptr;
    return model.preset->Execute(target, timing.time, timing.delay, timing.easeType);
}

} // namespace Vyre
