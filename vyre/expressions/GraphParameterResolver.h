#pragma once
// Answers the names of one graph's expressions, in this order: the flow's attributes, the reserved
// names, node references ("$" + node id, then fields of its settings), the graph's variables, the
// global variables. A name with "." after its first character reads nested fields and properties
// of what its first part names ("target.localPosition.x").

#include "vyre/expressions/IParameterResolver.h"

#include <string>
#include <string_view>

namespace Vyre {

class VyreGraph;

class GraphParameterResolver : public IParameterResolver {
public:
    explicit GraphParameterResolver(VyreGraph* graph) : _graph(graph) {}

    rttr::variant Resolve(const std::string& name, const NodeFlowData* collection) override;
    // A flow attribute named whole (the common case in a graph: a node reading what the flow
    // carries) is read in place, without a copy of its reflected value; the rest as Resolve does.
    void ResolveInto(const std::string& name, const NodeFlowData* collection,
                     platform::ExpressionValue& out) override;
    // `value` with each of `parts` (after the first) read as a member in turn.
    rttr::variant ResolveNested(rttr::variant value, std::string_view name, std::size_t firstDot);
    // "$Id.field.field": the node's settings, an expression setting evaluated with this resolver.
    rttr::variant ResolveReference(std::string_view name, const NodeFlowData* collection);

    // A member of a reflected value (an object behind a handle by its own class); false when the
    // value's class has no such field or property.
    static bool ReadMember(const rttr::variant& value, std::string_view member, rttr::variant& out);

private:
    rttr::variant ParameterValue(rttr::variant& parameter, const NodeFlowData* collection);

    VyreGraph* _graph;
};

} // namespace Vyre
