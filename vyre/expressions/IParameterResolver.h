#pragma once
// Answers the names an expression reads, in the context of one flow (the flow's attributes, the
// graph's and the global variables, the reserved names, other nodes' settings).

#include "platform/expr/ExpressionValue.h"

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
    // The same straight into an expression's value. Resolvers that hold plain numbers override it
    // to skip the reflected value in between; objects still go through Resolve.
    virtual void ResolveInto(const std::string& name, const NodeFlowData* collection,
                             platform::ExpressionValue& out) {
        out.SetFromVariant(Resolve(name, collection));
    }
};

} // namespace Vyre
