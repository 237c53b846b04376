/*
 * Settings of the counting loop; with the default indices, both 0, it fires only output 1.
 */
#pragma once

#include "vyre/expressions/ParameterTypes.h"
#include "vyre/model/NodeModelBase.h"

#include <string>

namespace Vyre {

class ForLoopNodeModel : public NodeModelBase {
public:
    FloatParameter OnIterationDelay{0.0f};
    float OnFinishedDelay = 0.0f;
    IntParameter firstIndex{0};
    IntParameter lastIndex{0};
    // When false, indexAttribute is unused and iterations carry the flow as received.
    bool addIndexAttribute = false;
    std::string indexAttribute = "index";
    RTTR_ENABLE(NodeModelBase)
};

} // namespace Vyre
