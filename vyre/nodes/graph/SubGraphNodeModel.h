/*
 * Chooses the nested graph's source: graphAsset if useAsset is set and the pointer is not null,
 * otherwise the node's bound data.
 */
#pragma once

#include "vyre/model/NodeModelBase.h"

namespace Vyre {

class VyreGraph;

class SubGraphNodeModel : public NodeModelBase {
public:
    bool useAsset = false;
    VyreGraph* graphAsset = nullptr;
    RTTR_ENABLE(NodeModelBase)
};

} // namespace Vyre
