#pragma once
// Starts a flow in every frame in which the primary pointer goes down, with "mousePosition" the
// pointer's point in the local space of the controller's UI rectangle (through the main camera
// for a world-space canvas); a controller without a UI rectangle gets the screen point. The frame
// check is the controller's update callback, removed with this graph instance.

#include "vyre/model/NodeBaseOf.h"
#include "vyre/nodes/input/OnMouseClickNodeModel.h"

#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Vyre {

class OnMouseClickNode : public NodeBaseOf<OnMouseClickNodeModel> {
public:
    static constexpr const char* MOUSE_POSITION = "mousePosition";

    ~OnMouseClickNode() override;
    void Initialize() override;
    void Remove() override { Detach(); }

    RTTR_ENABLE(NodeBaseOf<OnMouseClickNodeModel>)

protected:
    void OnExecuteStart(NodeFlowData& flowData) override;

private:
    void Detach();

    platform::Ref<VyreController> _controller;
    platform::EventToken _token = 0;
};

} // namespace Vyre
