#pragma once
// What expressions read from a flow: its named attributes.

#include <rttr/variant.h>
#include <string_view>

namespace Vyre {

class IAttributeDataCollection {
public:
    virtual ~IAttributeDataCollection() = default;
    virtual bool HasAttribute(std::string_view name) const = 0;
    // The stored value; an absent name is a caller's fault (asserts) and reads as an empty variant.
    virtual const rttr::variant& GetAttribute(std::string_view name) const = 0;
};

} // namespace Vyre
