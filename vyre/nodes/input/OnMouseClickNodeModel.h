/*
 * A model without settings, there because NodeBaseOf takes a model type.
 */
#pragma once

#include "vyre/model/NodeModelBase.h"

namespace Vyre {

class OnMouseClickNodeModel : public NodeModelBase {
public:
    RTTR_ENABLE(NodeModelBase)
};

} // namespace Vyre
