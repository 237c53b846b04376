#pragma once

#include "vyre/model/NodeModelBase.h"

#include <string>

namespace Vyre {

class OnButtonClickNodeModel : public NodeModelBase {
public:
    bool useReference = false;
    bool isChild = false;
    bool useFind = false;
    bool findAll = false;
    std::string button;
    std::string buttonReference; // id in the controller's reference table
    bool retargetToButton = true;
    RTTR_ENABLE(NodeModelBase)
};

} // namespace Vyre
