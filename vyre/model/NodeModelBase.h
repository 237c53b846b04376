#pragma once
// Base of every node's settings object. `id` is unique within a graph.

#include <rttr/type>
#include <string>

namespace Vyre {

class NodeModelBase {
public:
    virtual ~NodeModelBase() = default;
    const std::string& Id() const { return id; }

    std::string id;
    std::string comment; // designer note

    RTTR_ENABLE()
};

} // namespace Vyre
