#pragma once
// The bag of named values a flow carries from node to node. "target" (a Ref<Transform>) is the
// scene object the nodes act on. Values are held as reflected variants; copying the bag copies
// the entries, and object values are handles, so both copies name the same objects.
//
// Entries stay in insertion order (the order a dump shows them) and are found by a hash of the
// name first, so a lookup compares texts only on a hash match. Flows carry a handful of
// attributes: a flat list beats a hash table both to search and to copy, and a copy is one
// allocation.

#include "vyre/execution/IAttributeDataCollection.h"
#include "vyre/execution/NodeFlowDataReservedAttributes.h"

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

#include <cstddef>
#include <rttr/type>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vyre {

class NodeFlowData : public IAttributeDataCollection {
public:
    struct Attribute {
        std::size_t hash = 0;
        std::string name;
        rttr::variant value;
    };

    NodeFlowData() = default;

    bool HasAttribute(std::string_view name) const override { return Find(name) != nullptr; }
    const rttr::variant& GetAttribute(std::string_view name) const override;
    // The value as T; an absent name or a value of another type asserts and gives T{}.
    template <typename T> T GetAttribute(std::string_view name) const {
        const rttr::variant& value = GetAttribute(name);
        if (!value.is_valid()) return T{};
        if (!LG_ASSERT(value.is_type<T>(),
                       "GetAttribute<T> of a value of another type; check GetAttributeType first"))
            return T{};
        return value.get_value<T>();
    }
    // Null when absent.
    const rttr::variant* FindAttribute(std::string_view name) const { return Find(name); }
    // The type of the stored value; invalid when the name is absent or the value is none.
    rttr::type GetAttributeType(std::string_view name) const;

    void SetAttribute(std::string_view name, rttr::variant value);
    template <typename T> void SetAttribute(std::string_view name, T value) {
        SetAttribute(name, rttr::variant(std::move(value)));
    }
    void RemoveAttribute(std::string_view name);

    // The flow's target; null when there is none or its object is gone.
    platform::Transform* GetTarget() const;

    NodeFlowData Clone() const { return *this; }

    std::size_t Count() const { return _attributes.size(); }
    std::vector<Attribute>::const_iterator begin() const { return _attributes.begin(); }
    std::vector<Attribute>::const_iterator end() const { return _attributes.end(); }

    static std::size_t Hash(std::string_view name) { return std::hash<std::string_view>{}(name); }

private:
    const rttr::variant* Find(std::string_view name) const;

    std::vector<Attribute> _attributes;
};

} // namespace Vyre
