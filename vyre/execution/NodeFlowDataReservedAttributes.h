#pragma once
// Attribute names the runtime itself gives meaning to.

namespace Vyre {

struct NodeFlowDataReservedAttributes {
    // The transform (Ref<Transform>) of the scene object the flow acts on.
    static constexpr const char* TARGET = "target";
    // Reserved; nothing writes it.
    static constexpr const char* CONTROLLER = "controller";
};

} // namespace Vyre
