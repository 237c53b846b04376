#pragma once
// The handle types (Ref<T>) that content knows, with how to reach the object behind a handle and how
// to make one for an object. Readers that meet a Ref<T> only as a reflected value (the object-graph
// serializer, which puts scene objects in an external reference list) go through this table.

#include <rttr/type>
#include <shared_mutex>
#include <unordered_map>

namespace platform {

class Object;

class ObjectHandleTypes {
public:
    struct Handle {
        rttr::type target;                        // the T of Ref<T>
        Object* (*get)(const rttr::variant& ref); // null for an empty or stale handle
        // A Ref<T> to `object` (an empty one for null); an invalid variant when the object is no T.
        rttr::variant (*make)(Object* object);
    };

    static void Register(const rttr::type& refType, Handle handle);
    // Null when refType is no registered handle type.
    static const Handle* Find(const rttr::type& refType);

private:
    struct Table {
        std::shared_mutex mutex;
        std::unordered_map<rttr::type, Handle> byType;
    };
    static Table& Handles();
};

} // namespace platform
