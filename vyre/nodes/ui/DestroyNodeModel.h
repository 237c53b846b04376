/*
 * Adds the choice between immediate and deferred destruction to the inherited retarget options,
 * with deferred as the default.
 */
#pragma once

#include "vyre/expressions/ParameterTypes.h"
#include "vyre/nodes/retarget/RetargetNodeModelBase.h"

#include <string>

namespace Vyre {

class DestroyNodeModel : public RetargetNodeModelBase {
public:
    bool immediate = false;
    RTTR_ENABLE(RetargetNodeModelBase)
};

} // namespace Vyre
