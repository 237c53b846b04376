/*
 * Settings of the send node, each a parameter resolved against the flow data on every run; by
 * default the event stays in its own graph and carries the data.
 */
#pragma once

#include "vyre/expressions/ParameterTypes.h"
#include "vyre/model/NodeModelBase.h"

namespace Vyre {

class SendCustomEventNodeModel : public NodeModelBase {
public:
    StringParameter eventName{std::string()};
    BoolParameter global{false};
    BoolParameter sendData{true};
    RTTR_ENABLE(NodeModelBase)
};

} // namespace Vyre
