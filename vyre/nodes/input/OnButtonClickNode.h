#pragma once
// Starts a flow whenever one of its buttons is clicked (through the same Click path a tap on the
// screen takes). The buttons are collected once, when the graph is initialised. The handlers are
// bound to the controller: they go when it is destroyed, and when this graph instance goes
// before it, so a click never reaches a graph that is gone and a reopened popup adds no second
// handler.

#include "vyre/model/NodeBaseOf.h"
#include "vyre/nodes/input/OnButtonClickNodeModel.h"

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

#include <vector>

namespace Vyre {

class OnButtonClickNode : public NodeBaseOf<OnButtonClickNodeModel> {
public:
    ~OnButtonClickNode() override;
    void Initialize() override;
    void Remove() override { Detach(); }

    // The buttons a click on which runs this node.
    std::size_t AttachedCount() const { return _attached.size(); }

    RTTR_ENABLE(NodeBaseOf<OnButtonClickNodeModel>)

protected:
    void OnExecuteStart(NodeFlowData& flowData) override;

private:
    struct Attachment {
        platform::Ref<platform::Button> button;
        platform::EventToken token = 0;
    };
    std::vector<platform::Button*> CollectButtons();
    void Detach();

    std::vector<Attachment> _attached;
};

} // namespace Vyre
