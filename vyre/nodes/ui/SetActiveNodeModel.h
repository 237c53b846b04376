/*
 * Adds the state to apply to the inherited retarget options; by default the object is switched on.
 */
#pragma once

#include "vyre/expressions/ParameterTypes.h"
#include "vyre/nodes/retarget/RetargetNodeModelBase.h"

#include <string>

namespace Vyre {

class SetActiveNodeModel : public RetargetNodeModelBase {
public:
    bool active = true;
    RTTR_ENABLE(RetargetNodeModelBase)
};

} // namespace Vyre
