#pragma once

#include "vyre/model/NodeModelBase.h"

namespace Vyre {

class DebugNodeModel : public NodeModelBase {
public:
    bool debugFlowData = false;
    std::string text;
    // A name as expressions read it (not an expression).
    std::string variable;
    RTTR_ENABLE(NodeModelBase)
};

} // namespace Vyre
