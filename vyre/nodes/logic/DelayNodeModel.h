/*
 * Holds the wait; the default of 0 passes the flow on without a timer.
 */
#pragma once

#include "vyre/expressions/ParameterTypes.h"
#include "vyre/model/NodeModelBase.h"

namespace Vyre {

class DelayNodeModel : public NodeModelBase {
public:
    FloatParameter time{0.0f}; // seconds
    RTTR_ENABLE(NodeModelBase)
};

} // namespace Vyre
