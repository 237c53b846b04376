/*
 * A process-wide table from handle type to the functions that open and make such handles.
 * Registration locks it exclusively and lookups share the lock.
 */
#include "platform/assets/ObjectHandleTypes.h"

#include <mutex>

namespace platform {

ObjectHandleTypes::Table& ObjectHandleTypes::Handles() {
    static Table table;
    return table;
}

void ObjectHandleTypes::Register(const rttr::type& refType, Handle handle) {
    Table& table = Handles();
    std::unique_lock lock(table.mutex);
    // Registering a type again replaces its handle.
    table.byType.insert_or_assign(refType, handle);
}

const ObjectHandleTypes::Handle* ObjectHandleTypes::Find(const rttr::type& refType) {
    Table& table = Handles();
    std::shared_lock lock(table.mutex);
    auto found = table.byType.find(refType);
    // Entries are never removed, and unordered_map keeps element addresses across inserts.
    return found == table.byType.end() ? nullptr : &found->second;
}

} // namespace platform
