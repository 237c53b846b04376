#pragma once
// Settings every animation node shares: the retarget step first, then how long it runs, how long
// it waits first, and its curve.

#include "vyre/expressions/ParameterTypes.h"
#include "vyre/nodes/retarget/RetargetNodeModelBase.h"

namespace Vyre {

class AnimationNodeModelBase : public RetargetNodeModelBase {
public:
    FloatParameter time{1.0f};
    FloatParameter delay{0.0f};
    EaseTypeParameter easeType{EaseType::LINEAR};
    // Kept with the graph for the editor; nothing reads it while the graph runs.
    BoolParameter killActive{false};

    RTTR_ENABLE(RetargetNodeModelBase)
};

} // namespace Vyre
