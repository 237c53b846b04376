#pragma once
// The time, delay and curve of one animation, read from a node's settings when it executes.

#include "vyre/tween/EaseType.h"

#include <string>

namespace Vyre {

class AnimationNodeModelBase;
class NodeBase;
class NodeFlowData;

class AnimationTiming {
public:
    float time = 1.0f;
    float delay = 0.0f;
    EaseType easeType = EaseType::LINEAR;

    // Evaluates the settings on `node` in `flowData`. A time or delay that is not a finite number
    // (an expression dividing by zero, say) would never complete: the node fails naming it, and the
    // result is false.
    static bool Read(NodeBase& node, AnimationNodeModelBase& model, const NodeFlowData& flowData,
                     AnimationTiming& out);
    // The same check for a value read elsewhere; `what` names the setting in the message.
    static bool CheckFinite(NodeBase& node, float value, const std::string& what);
};

} // namespace Vyre
