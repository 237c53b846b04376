/*
 * Keeps options in a vector in insertion order and searches it from the front. The constructor
 * goes through Set, so x=1, y=2, x=3 ends as x=3, y=2.
 */
#include "platform/services/OptionTable.h"

namespace platform {

OptionTable::OptionTable(std::initializer_list<std::pair<std::string, OptionValue>> list) {
    for (const auto& entry : list)
        Set(entry.first, entry.second);
}

OptionTable& OptionTable::Set(std::string key, OptionValue value) {
    for (auto& entry : entries) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return *this;
        }
    }
    entries.emplace_back(std::move(key), std::move(value));
    return *this;
}

// The pointer is good until a Set adds a key, which can move the entries.
const OptionValue* OptionTable::Find(std::string_view key) const {
    for (const auto& entry : entries)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

} // namespace platform
