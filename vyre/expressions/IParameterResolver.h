#pragma once
// Answers the names an expression reads, in the context of one flow (the flow's attributes, the
// graph's and the global variables, the reserved names, other nodes' settings).

#include <rttr/variant.h>
#include <string>

namespace Vyre {

class NodeFlowData;

class IParameterResolver {
public:
    virtual ~IParameterResolver() = default;

    // Set by the last Resolve that failed, cleared by the next one.
    bool hasErrorInResolving = false;
    std::string errorMessage;

    // The value of `name` (none is a valid answer); `collection` is the flow being run, or null.
    virtual rttr::variant Resolve(const std::string& name, const NodeFlowData* collection) = 0;
};

} // namespace Vyre
