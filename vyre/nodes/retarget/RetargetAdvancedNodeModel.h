#pragma once

#include "vyre/expressions/ParameterTypes.h"
#include "vyre/model/NodeModelBase.h"

#include <string>

namespace Vyre {

class RetargetAdvancedNodeModel : public NodeModelBase {
public:
    bool isChild = false; // search under the controller's transform, not its hierarchy's root
    bool findAll = false;
    std::string target;         // exact name
    FloatParameter delay{0.0f}; // seconds between the outputs of successive matches
    bool inReverse = false;

    RTTR_ENABLE(NodeModelBase)
};

} // namespace Vyre
