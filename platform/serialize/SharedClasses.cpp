/*
 * Keeps two process-wide tables keyed by rttr type, one with the factories of shared classes and
 * one with functions that make an empty shared pointer. One reader-writer lock guards both:
 * registering takes it alone, lookups share it.
 */
#include "platform/serialize/SharedClasses.h"

#include <mutex>

namespace platform {

// Built on first use, so registrations that run during static initialisation find the table ready
// in whatever order their files are initialised.
SharedClasses::Table& SharedClasses::Classes() {
    static Table table;
    return table;
}

void SharedClasses::Register(const rttr::type& type, Entry entry) {
    Table& table = Classes();
    std::unique_lock lock(table.mutex);
    table.classes.insert_or_assign(type, entry);
}

void SharedClasses::RegisterHolder(const rttr::type& holderType, rttr::variant (*empty)()) {
    Table& table = Classes();
    std::unique_lock lock(table.mutex);
    table.holders.insert_or_assign(holderType, empty);
}

const SharedClasses::Entry* SharedClasses::Find(const rttr::type& type) {
    Table& table = Classes();
    std::shared_lock lock(table.mutex);
    auto found = table.classes.find(type);
    // Entries are never removed, and unordered_map keeps element addresses across inserts.
    return found == table.classes.end() ? nullptr : &found->second;
}

// The function is copied out under the lock and called after its release, so it could itself use
// these tables without deadlock.
rttr::variant SharedClasses::EmptyHolder(const rttr::type& holderType) {
    rttr::variant (*empty)() = nullptr;
    {
        Table& table = Classes();
        std::shared_lock lock(table.mutex);
        auto found = table.holders.find(holderType);
        if (found != table.holders.end()) empty = found->second;
    }
    return empty != nullptr ? empty() : rttr::variant();
}

} // namespace platform
