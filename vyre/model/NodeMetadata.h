#pragma once
// What a node class states about itself, declared as reflection metadata beside the class:
//
//   rttr::registration::class_<BranchNode>("BranchNode")(
//       NodeMetadata::Category(NodeCategoryType::LOGIC), NodeMetadata::Inputs(1), NodeMetadata::Outputs(2),
//       NodeMetadata::OutputLabels({"True", "False"}));
//
// Keys are texts compared by value (a pointer key would differ between translation units).
//
// A class without an entry takes its nearest base class's. Read once per class and kept.

#include "vyre/model/NodeCategoryType.h"

#include <rttr/registration>
#include <rttr/type>
#include <string>
#include <vector>

namespace Vyre {

struct NodeMetadata {
    static constexpr const char* CATEGORY = "Category";              // NodeCategoryType
    static constexpr const char* INPUT_COUNT = "InputCount";         // int
    static constexpr const char* OUTPUT_COUNT = "OutputCount";       // int
    static constexpr const char* INPUT_LABELS = "InputLabels";       // std::vector<std::string>
    static constexpr const char* OUTPUT_LABELS = "OutputLabels";     // std::vector<std::string>
    static constexpr const char* EXPERIMENTAL = "Experimental";      // bool
    static constexpr const char* SINGLE_INSTANCE = "SingleInstance"; // bool

    NodeCategoryType category = NodeCategoryType::OTHER;
    int inputCount = 0;
    int outputCount = 0;
    std::vector<std::string> inputLabels;
    std::vector<std::string> outputLabels;
    bool experimental = false;
    bool singleInstance = false;

    static auto Category(NodeCategoryType value) { return rttr::metadata(std::string(CATEGORY), value); }
    static auto Inputs(int count) { return rttr::metadata(std::string(INPUT_COUNT), count); }
    static auto Outputs(int count) { return rttr::metadata(std::string(OUTPUT_COUNT), count); }
    static auto InputLabels(std::vector<std::string> labels) {
        return rttr::metadata(std::string(INPUT_LABELS), std::move(labels));
    }
    static auto OutputLabels(std::vector<std::string> labels) {
        return rttr::metadata(std::string(OUTPUT_LABELS), std::move(labels));
    }
    static auto Experimental() { return rttr::metadata(std::string(EXPERIMENTAL), true); }
    static auto SingleInstance() { return rttr::metadata(std::string(SINGLE_INSTANCE), true); }

    // The cached entry of a class; lives for the process.
    static const NodeMetadata& Of(const rttr::type& nodeClass);
};

} // namespace Vyre
