/*
 * A model without settings, giving NullNode its own type for NodeBaseOf.
 */
#pragma once

#include "vyre/model/NodeModelBase.h"

namespace Vyre {

class NullNodeModel : public NodeModelBase {
public:
    RTTR_ENABLE(NodeModelBase)
};

} // namespace Vyre
