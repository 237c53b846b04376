#pragma once
// Settings of the retarget step every retargeting node runs before it acts (group
// "Retargeting", shown first). A scene reference is the id of an entry in the controller's
// reference table.

#include "vyre/expressions/ParameterTypes.h"
#include "vyre/model/NodeModelBase.h"

#include <string>

namespace Vyre {

class RetargetNodeModelBase : public NodeModelBase {
public:
    bool retarget = false; // Change current target.
    bool useReference = false;
    bool isChild = false;
    // Name of a transform to retarget or child if relative, use / for hierachy.
    StringParameter target;
    std::string targetReference;
    bool useExpression = false;
    std::string targetExpression;

    RTTR_ENABLE(NodeModelBase)
};

} // namespace Vyre
