#pragma once
// The storage key of a data class, declared as class metadata of its reflection registration:
//
//   registration::class_<PlayerSettings>("PlayerSettings")(common::ReferencePath::Declare("settings"))

#include <rttr/registration>
#include <rttr/type>
#include <string>

namespace common {

class ReferencePath {
public:
    static constexpr const char* METADATA_KEY = "ReferencePath";

    static auto Declare(std::string path) {
        return rttr::metadata(std::string(METADATA_KEY), std::move(path));
    }
    // The path declared on the class or the nearest base that declares one; empty when none does.
    static std::string Of(const rttr::type& type);
};

} // namespace common
