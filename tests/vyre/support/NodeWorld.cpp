/*
 * Implements the fixture that runs a test's graph and the probe that records it. The constructor
 * puts the input node into the asset, Spawn gives a controller that asset, and Run starts a flow
 * at the input named "Input". Probes append to one static trace, which the fixture clears at both
 * ends of its life so that no test reads another's entries.
 */
#include "vyre/support/NodeWorld.h"

#include "platform/serialize/SharedClasses.h"

#include <fmt/format.h>
#include <glm/vec2.hpp>
#include <rttr/registration>

namespace Vyre::test {

std::vector<std::string>& ProbeNode::Trace() {
    static std::vector<std::string> trace;
    return trace;
}

void ProbeNode::OnExecuteStart(NodeFlowData& flowData) {
    platform::Transform* target = flowData.GetTarget();
    std::string entry = Id() + " " + (target != nullptr ? target->GetGameObject()->GetName() : "-");
    // The type must match exactly: an "index" held as another integer type is left out of the
    // entry.
    if (flowData.GetAttributeType("index") == rttr::type::get<std::int32_t>())
        entry += " index=" + std::to_string(flowData.GetAttribute<std::int32_t>("index"));
    for (const auto& a : flowData)
        if (a.value.is_type<glm::vec2>()) {
            const glm::vec2 v = a.value.get_value<glm::vec2>();
            entry += fmt::format(" {}=({},{})", a.name, v.x, v.y);
        }
    // Recorded before the output fires, so that entries stand in the order in which the flow
    // reached the probes.
    Trace().push_back(entry);
    OnExecuteEnd();
    OnExecuteOutput(0, flowData);
}

NodeWorld::NodeWorld() {
    ProbeNode::Trace().clear();
    asset.name = "Test";
    input = asset.AddNode<InputNode>();
}

NodeWorld::~NodeWorld() {
    // Runs before the asset and the base class's world are torn down, so no tween outlives what it
    // works on.
    VyreTween::CleanAll();
    ProbeNode::Trace().clear();
}

VyreController* NodeWorld::Spawn(platform::GameObject* parent, const std::string& name) {
    // Built detached, so the controller wakes with its graph in place.
    auto host = std::make_unique<platform::GameObject>(name, parent != nullptr &&
                                                                 parent->GetRectTransform() != nullptr);
    controller = host->AddComponent<VyreController>();
    controller->SetGraphAsset(&asset);
    world.Adopt(std::move(host), parent);
    return controller;
}

void NodeWorld::Run(platform::Transform* target) {
    // Spawn must have been called first, as the controller is null until then.
    controller->Graph()->ExecuteGraphInput("Input", NodeFlowDataFactory::Create(target));
}

} // namespace Vyre::test

RTTR_REGISTRATION {
    using namespace Vyre;
    using namespace Vyre::test;
    rttr::registration::class_<ProbeNodeModel>("ProbeNodeModel")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr);
    rttr::registration::class_<NodeBaseOf<ProbeNodeModel>>("NodeBase<ProbeNodeModel>");
    rttr::registration::class_<ProbeNode>("ProbeNode")(NodeMetadata::Inputs(1), NodeMetadata::Outputs(1))
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr);
    platform::RegisterShared<ProbeNodeModel>();
    platform::RegisterShared<ProbeNode>();
}
