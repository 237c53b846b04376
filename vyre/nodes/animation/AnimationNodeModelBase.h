#pragma once
// Settings every animation node shares: how long it runs, how long it waits first, and its curve.

#include "vyre/expressions/ParameterTypes.h"
#include "vyre/model/NodeModelBase.h"

namespace Vyre {

class AnimationNodeModelBase : public NodeModelBase {
public:
    FloatParameter time{1.0f};
    FloatParameter delay{0.0f};
    EaseTypeParameter easeType{EaseType::LINEAR};
    // Kept with the graph for the editor; nothing reads it while the graph runs.
    BoolParameter killActive{false};

    RTTR_ENABLE(NodeModelBase)
};

} // namespace Vyre
