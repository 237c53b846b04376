/*
 * Holds the name of a graph's exit node, "Output" by default.
 */
#pragma once

#include "vyre/model/NodeModelBase.h"

namespace Vyre {

class OutputNodeModel : public NodeModelBase {
public:
    std::string outputName = "Output";
    RTTR_ENABLE(NodeModelBase)
};

} // namespace Vyre
