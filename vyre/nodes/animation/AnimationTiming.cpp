/*
 * Evaluates the three settings into the output, then checks the two durations. The output is
 * written before the checks, so after a false result it may hold values that are not finite.
 */
#include "vyre/nodes/animation/AnimationTiming.h"

#include "vyre/model/NodeBase.h"
#include "vyre/nodes/animation/AnimationNodeModelBase.h"

#include <cmath>
#include <fmt/format.h>

namespace Vyre {

bool AnimationTiming::CheckFinite(NodeBase& node, float value, const std::string& what) {
    if (std::isfinite(value)) return true;
    node.SetError(fmt::format("Animation {} must be a finite number of seconds, got {}", what, value));
    return false;
}

bool AnimationTiming::Read(NodeBase& node, AnimationNodeModelBase& model, const NodeFlowData& flowData,
                           AnimationTiming& out) {
    out.time = node.GetParameterValue(model.time, flowData);
    out.delay = node.GetParameterValue(model.delay, flowData);
    out.easeType = node.GetParameterValue(model.easeType, flowData);
    // The && stops at the first failure, so when both are bad the error names only the time.
    return CheckFinite(node, out.time, "time") && CheckFinite(node, out.delay, "delay");
}

} // namespace Vyre
