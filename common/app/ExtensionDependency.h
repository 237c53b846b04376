#pragma once
// Extension dependencies are class metadata of the extension's reflection registration:
//
//   registration::class_<DataExtension>("DataExtension")(
//       common::ExtensionDependency::Declare<GoogleSheetRemoteConfig>())
//
// Several may be declared at once, in order; a derived class inherits those of its bases.

#include <rttr/registration>
#include <rttr/type>
#include <string>
#include <vector>

namespace common {

class ExtensionDependency {
public:
    // The metadata value. Types rather than names: a class declared before its dependency's
    // registration ran would otherwise keep the name reflection gave that class at first sight.
    struct Declared {
        std::vector<rttr::type> types;
    };

    static constexpr const char* METADATA_KEY = "ExtensionDependency";

    template <typename... D> static auto Declare() {
        return rttr::metadata(std::string(METADATA_KEY), Declared{{rttr::type::get<D>()...}});
    }

    // The class's own declarations first, then those of its bases from the nearest one up, each
    // list in declaration order.
    static std::vector<rttr::type> Of(const rttr::type& type);
};

} // namespace common
