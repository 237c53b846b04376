/*
 * Starts a flow's data with its target; the entry is written even for a null target.
 */
#include "vyre/execution/NodeFlowDataFactory.h"

namespace Vyre {

NodeFlowData NodeFlowDataFactory::Create(platform::Transform* target) {
    NodeFlowData data;
    data.SetAttribute(NodeFlowDataReservedAttributes::TARGET, platform::Ref<platform::Transform>(target));
    return data;
}

} // namespace Vyre
