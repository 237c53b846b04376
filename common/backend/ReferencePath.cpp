#include "common/backend/ReferencePath.h"

namespace common {

std::string ReferencePath::Of(const rttr::type& type) {
    const rttr::type raw = type.get_raw_type();
    rttr::variant declared = raw.get_metadata(std::string(METADATA_KEY));
    if (declared.is_type<std::string>()) return declared.get_value<std::string>();
    std::string found;
    std::size_t nearest = 0;
    for (const rttr::type& base : raw.get_base_classes()) {
        rttr::variant path = base.get_metadata(std::string(METADATA_KEY));
        // The base with the most bases of its own is the nearest one.
        if (path.is_type<std::string>() && (found.empty() || base.get_base_classes().size() > nearest)) {
            found = path.get_value<std::string>();
            nearest = base.get_base_classes().size();
        }
    }
    return found;
}

} // namespace common
