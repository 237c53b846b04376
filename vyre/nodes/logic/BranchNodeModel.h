/*
 * Holds the condition a branch tests; it starts as false, which selects output 1.
 */
#pragma once

#include "vyre/expressions/ParameterTypes.h"
#include "vyre/model/NodeModelBase.h"

namespace Vyre {

class BranchNodeModel : public NodeModelBase {
public:
    BoolParameter expression{false};
    RTTR_ENABLE(NodeModelBase)
};

} // namespace Vyre
