/*
 * Adds the text to show, which is a parameter evaluated at each run, to the inherited retarget
 * options.
 */
#pragma once

#include "vyre/expressions/ParameterTypes.h"
#include "vyre/nodes/retarget/RetargetNodeModelBase.h"

#include <string>

namespace Vyre {

class SetTextNodeModel : public RetargetNodeModelBase {
public:
    StringParameter text;
    RTTR_ENABLE(RetargetNodeModelBase)
};

} // namespace Vyre
