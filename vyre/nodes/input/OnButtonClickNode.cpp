/*
 * Finds the buttons the model describes, subscribes one click handler to each, and starts a new
 * flow per click with data created for the chosen transform. _attached keeps what is needed to
 * undo this: Initialize empties it before attaching again, and Remove and the destructor detach as
 * well.
 */
#include "vyre/nodes/input/OnButtonClickNode.h"

#include "vyre/controller/VyreController.h"
#include "vyre/execution/NodeFlowDataFactory.h"
#include "vyre/utils/TransformExtensions.h"

#include "platform/core/GameObject.h"

#include <algorithm>

namespace Vyre {
namespace {

// Gives null for a null transform or an object without a Button; CollectButtons drops such entries
// at its end.
platform::Button* ButtonOn(platform::Transform* transform) {
    return transform != nullptr ? transform->GetGameObject()->GetComponent<platform::Button>() : nullptr;
}

} // namespace

OnButtonClickNode::~OnButtonClickNode() {
    Detach();
}

// The first flag set decides: reference, then find, then child, and with none of them a global
// lookup by name. Under useFind, isChild has another role: it keeps the search at the controller's
// transform instead of climbing to the topmost parent.
std::vector<platform::Button*> OnButtonClickNode::CollectButtons() {
    OnButtonClickNodeModel& model = Model();
    VyreController* controller = Controller();
    std::vector<platform::Button*> buttons;
    if (model.useReference) {
        bool valid = false;
        platform::Object* object =
            controller != nullptr ? controller->GetReferenceValue(model.buttonReference, valid) : nullptr;
        // The reference may point at the button itself or at the GameObject that carries it.
        if (auto* button = dynamic_cast<platform::Button*>(object))
            buttons.push_back(button);
        else if (auto* gameObject = dynamic_cast<platform::GameObject*>(object))
            buttons.push_back(gameObject->GetComponent<platform::Button>());
    } else if (model.useFind) {
        platform::Transform* root = controller != nullptr ? controller->GetTransform() : nullptr;
        if (root != nullptr && !model.isChild)
            while (root->GetParent() != nullptr)
                root = root->GetParent();
        if (model.findAll)
            for (platform::Transform* match : TransformExtensions::DeepFindAll(root, model.button, false))
                buttons.push_back(ButtonOn(match));
        else
            buttons.push_back(ButtonOn(TransformExtensions::DeepFind(root, model.button, false)));
    } else if (model.isChild) {
        if (controller != nullptr)
            buttons.push_back(ButtonOn(controller->GetTransform()->Find(model.button)));
    } else if (platform::GameObject* found = platform::GameObject::Find(model.button)) {
        buttons.push_back(found->GetComponent<platform::Button>());
    }
    std::erase(buttons, nullptr);
    return buttons;
}

void OnButtonClickNode::Initialize() {
    // Drops the handlers of an earlier call, so initialising twice still gives one flow per click.
    Detach();
    VyreController* controller = Controller();
    for (platform::Button* button : CollectButtons()) {
        if (std::any_of(_attached.begin(), _attached.end(),
                        [button](const Attachment& a) { return a.button.Get() == button; }))
            continue; // found twice: one click, one flow
        // Held as a Ref because the button can be destroyed before this node; Detach then finds it
        // null and skips it.
        platform::Ref<platform::Button> held(button);
        auto onClick = [this, held] {
            VyreController* owner = Controller();
            // The flow targets the button if retargetToButton is set or there is no controller,
            // otherwise the controller's transform. The setting is read at each click, not when
            // the handler is attached.
            platform::Transform* target = Model().retargetToButton || owner == nullptr
                                              ? (held.IsEmpty() ? nullptr : held->GetTransform())
                                              : owner->GetTransform();
            Execute(NodeFlowDataFactory::Create(target));
        };
        const platform::EventToken token = controller != nullptr
                                               ? button->onClick.Subscribe(controller, std::move(onClick))
                                               : button->onClick.Subscribe(std::move(onClick));
        _attached.push_back({held, token});
    }
}

void OnButtonClickNode::Detach() {
    for (const Attachment& a : _attached)
        if (platform::Button* button = a.button.Get()) button->onClick.Unsubscribe(a.token);
    _attached.clear();
}

void OnButtonClickNode::OnExecuteStart(NodeFlowData& flowData) {
    OnExecuteEnd();
    OnExecuteOutput(0, flowData);
}

} // namespace Vyre
