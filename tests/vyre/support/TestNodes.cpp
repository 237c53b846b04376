/*
 * Supplies nodes with simple, predictable behaviour for graph tests. PassNode logs its id and the
 * flow's string attributes, may add an attribute, and forwards; TwoOutNode forwards twice;
 * FailNode reports an error. All three share one model class.
 */
#include "vyre/support/TestNodes.h"

#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

namespace Vyre::test {

std::vector<std::string>& PassNode::Trace() {
    // Lives as long as the process, so entries stay from one test to the next until someone clears
    // them.
    static std::vector<std::string> trace;
    return trace;
}

void PassNode::OnExecuteStart(NodeFlowData& flowData) {
    std::string entry = Id();
    for (const auto& a : flowData)
        if (a.value.is_type<std::string>()) entry += " " + a.name + "=" + a.value.get_value<std::string>();
    Trace().push_back(entry);
    // Comes after the entry is recorded, so the attribute shows up in later nodes only: with
    // setAttribute "k", node A logs "A" and a PassNode B behind it logs "B k=A". The value is
    // stored as a std::string because the loop above skips other types.
    if (!Model().setAttribute.empty()) flowData.SetAttribute(Model().setAttribute, std::string(Id()));
    OnExecuteEnd();
    OnExecuteOutput(0, flowData);
}

void TwoOutNode::OnExecuteStart(NodeFlowData& flowData) {
    OnExecuteEnd();
    // Output 1, labelled "False", fires before output 0, so a trace behind this node shows the
    // order of firing and not the order of the numbers.
    OnExecuteOutput(1, flowData);
    OnExecuteOutput(0, flowData);
}

void FailNode::OnExecuteStart(NodeFlowData& flowData) {
    // The error is set before output 0 is requested, and OnExecuteEnd is not called on this path.
    SetError("broken");
    OnExecuteOutput(0, flowData);
}

} // namespace Vyre::test

RTTR_REGISTRATION {
    using namespace Vyre;
    using namespace Vyre::test;
    rttr::registration::class_<PassNodeModel>("PassNodeModel")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr)
        .property("setAttribute", &PassNodeModel::setAttribute);
    rttr::registration::class_<NodeBaseOf<PassNodeModel>>("NodeBase<PassNodeModel>");
    rttr::registration::class_<PassNode>("PassNode")(NodeMetadata::Category(NodeCategoryType::LOGIC),
                                                     NodeMetadata::Inputs(1), NodeMetadata::Outputs(1))
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr);
    rttr::registration::class_<TwoOutNode>("TwoOutNode")(NodeMetadata::Inputs(1), NodeMetadata::Outputs(2),
                                                         NodeMetadata::OutputLabels({"True", "False"}),
                                                         NodeMetadata::Experimental())
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr);
    rttr::registration::class_<FailNode>("FailNode")(NodeMetadata::Inputs(1), NodeMetadata::Outputs(1))
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr);
    platform::RegisterShared<PassNodeModel>();
    platform::RegisterShared<PassNode>();
    platform::RegisterShared<TwoOutNode>();
    platform::RegisterShared<FailNode>();
}
