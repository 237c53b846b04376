/*
 * Holds the name of a graph's entry node, "Input" by default.
 */
#pragma once

#include "vyre/model/NodeModelBase.h"

namespace Vyre {

class InputNodeModel : public NodeModelBase {
public:
    std::string inputName = "Input";
    RTTR_ENABLE(NodeModelBase)
};

} // namespace Vyre
