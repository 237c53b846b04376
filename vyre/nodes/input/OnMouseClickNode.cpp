/*
 * Polls the mouse button from a controller update callback and starts a flow when it goes down,
 * adding the pointer position to the flow data. Without a controller nothing is registered.
 * Initialize detaches first, so the node holds one callback at a time.
 */
#include "vyre/nodes/input/OnMouseClickNode.h"

#include "vyre/controller/VyreController.h"
#include "vyre/execution/NodeFlowDataFactory.h"
#include "vyre/utils/TransformUtils.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace Vyre {

OnMouseClickNode::~OnMouseClickNode() {
    Detach();
}

void OnMouseClickNode::Initialize() {
    Detach();
    VyreController* controller = Controller();
    if (controller == nullptr) return;
    _controller = controller;
    _token = controller->RegisterUpdateCallback([this] {
        if (!platform::Input::GetMouseButtonDown(0)) return;
        if (VyreController* owner = _controller.Get())
            Execute(NodeFlowDataFactory::Create(owner->GetTransform()));
    });
}

void OnMouseClickNode::Detach() {
    // A controller that is already gone needs no unregistering. Clearing _controller makes a
    // second Detach do nothing, as when Remove is followed by the destructor.
    if (VyreController* controller = _controller.Get()) controller->UnregisterUpdateCallback(_token);
    _controller = nullptr;
    _token = 0;
}

void OnMouseClickNode::OnExecuteStart(NodeFlowData& flowData) {
    const glm::vec3 mouse = platform::Input::MousePosition();
    glm::vec2 position{mouse.x, mouse.y};
    if (VyreController* controller = _controller.Get())
        if (const platform::RectTransform* rect = controller->GetGameObject()->GetRectTransform())
            position = TransformUtils::ScreenToLocal(*rect, position);
    // Set before output 0 fires, so that the nodes behind it can read the position.
    flowData.SetAttribute(MOUSE_POSITION, position);
    OnExecuteOutput(0, flowData);
    OnExecuteEnd();
}

} // namespace Vyre
