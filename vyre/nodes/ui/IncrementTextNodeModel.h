#pragma once

#include "vyre/expressions/ParameterTypes.h"
#include "vyre/nodes/retarget/RetargetNodeModelBase.h"

#include <string>

namespace Vyre {

class IncrementTextNodeModel : public RetargetNodeModelBase {
public:
    bool useDotFormating = true; // "1.234.567": dots between groups of three digits
    int increment = 1;
    RTTR_ENABLE(RetargetNodeModelBase)
};

} // namespace Vyre
