/*
 * Looks up, writes and removes a flow's named values with a linear search by hash and then by
 * name. Names stay unique because SetAttribute overwrites an entry it finds. Pointers and
 * references handed out reach into the list, so they hold only until the bag is next changed.
 */
#include "vyre/execution/NodeFlowData.h"

#include "platform/core/Assert.h"

#include <algorithm>

namespace Vyre {

const rttr::variant* NodeFlowData::Find(std::string_view name) const {
    const std::size_t hash = Hash(name);
    for (const Attribute& a : _attributes)
        if (a.hash == hash && a.name == name) return &a.value;
    return nullptr;
}

const rttr::variant& NodeFlowData::GetAttribute(std::string_view name) const {
    // A shared empty value, so that an absent name can still return a reference.
    static const rttr::variant none;
    const rttr::variant* value = Find(name);
    if (!LG_ASSERT(value != nullptr, "GetAttribute of an absent name; test HasAttribute first")) return none;
    return *value;
}

rttr::type NodeFlowData::GetAttributeType(std::string_view name) const {
    const rttr::variant* value = Find(name);
    if (value == nullptr || !value->is_valid()) return rttr::type::get<void>();
    return value->get_type();
}

void NodeFlowData::SetAttribute(std::string_view name, rttr::variant value) {
    const std::size_t hash = Hash(name);
    for (Attribute& a : _attributes)
        if (a.hash == hash && a.name == name) {
            // Overwriting keeps the entry's place in the insertion order.
            a.value = std::move(value);
            return;
        }
    _attributes.push_back(Attribute{hash, std::string(name), std::move(value)});
}

void NodeFlowData::RemoveAttribute(std::string_view name) {
    const std::size_t hash = Hash(name);
    std::erase_if(_attributes, [&](const Attribute& a) { return a.hash == hash && a.name == name; });
}

platform::Transform* NodeFlowData::GetTarget() const {
    const rttr::variant* value = Find(NodeFlowDataReservedAttributes::TARGET);
    // A "target" stored as another type, even a plain Transform pointer, counts as no target.
    if (value == nullptr || !value->is_type<platform::Ref<platform::Transform>>()) return nullptr;
    return value->get_value<platform::Ref<platform::Transform>>().Get();
}

} // namespace Vyre
