/*
 * Adds no settings to the shared retarget ones; it gives RetargetNode a concrete model.
 */
#pragma once

#include "vyre/nodes/retarget/RetargetNodeModelBase.h"

namespace Vyre {

class RetargetNodeModel : public RetargetNodeModelBase {
public:
    RTTR_ENABLE(RetargetNodeModelBase)
};

} // namespace Vyre
