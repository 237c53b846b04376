#pragma once

#include "vyre/nodes/retarget/RetargetNodeModelBase.h"

namespace Vyre {

class RetargetToChildrenNodeModel : public RetargetNodeModelBase {
public:
    FloatParameter onChildDelay{0.0f}; // seconds between the outputs of successive children
    float onFinishDelay = 0.0f;        // after the last child, before "OnFinished"
    bool inReverse = false;

    RTTR_ENABLE(RetargetNodeModelBase)
};

} // namespace Vyre
