#include "common/app/ExtensionDependency.h"

#include <algorithm>
#include <string>

namespace common {

namespace {

void Append(const rttr::type& type, std::vector<rttr::type>& out) {
    const rttr::variant declared = type.get_metadata(std::string(ExtensionDependency::METADATA_KEY));
    if (!declared.is_type<ExtensionDependency::Declared>()) return;
    for (const rttr::type& dependency : declared.get_value<ExtensionDependency::Declared>().types)
        out.push_back(dependency);
}

} // namespace

std::vector<rttr::type> ExtensionDependency::Of(const rttr::type& type) {
    std::vector<rttr::type> out;
    const rttr::type raw = type.get_raw_type();
    Append(raw, out);
    // A base has fewer bases of its own than any class derived from it: that orders the chain of
    // single inheritance from the nearest base up.
    std::vector<rttr::type> bases;
    for (const rttr::type& base : raw.get_base_classes())
        bases.push_back(base);
    std::stable_sort(bases.begin(), bases.end(), [](const rttr::type& a, const rttr::type& b) {
        return a.get_base_classes().size() > b.get_base_classes().size();
    });
    for (const rttr::type& base : bases)
        Append(base, out);
    return out;
}

} // namespace common
