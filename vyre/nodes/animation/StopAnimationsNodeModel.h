#pragma once

#include "vyre/model/NodeModelBase.h"

namespace Vyre {

class StopAnimationsNodeModel : public NodeModelBase {
public:
    bool allAnimations = false;

    RTTR_ENABLE(NodeModelBase)
};

} // namespace Vyre
