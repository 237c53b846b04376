/*
 * Adds one switch to the retarget settings: when true, the target is ignored.
 */
#pragma once

#include "vyre/nodes/retarget/RetargetNodeModelBase.h"

namespace Vyre {

class StopAnimationsNodeModel : public RetargetNodeModelBase {
public:
    bool allAnimations = false;

    RTTR_ENABLE(RetargetNodeModelBase)
};

} // namespace Vyre
