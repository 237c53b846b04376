/*
 * Settings of the custom event node: the event name it listens for, "CustomEvent" until another is
 * set.
 */
#pragma once

#include "vyre/model/NodeModelBase.h"

namespace Vyre {

class OnCustomEventNodeModel : public NodeModelBase {
public:
    static constexpr const char* defaultEventName = "CustomEvent";
    std::string eventName = defaultEventName;
    RTTR_ENABLE(NodeModelBase)
};

} // namespace Vyre
