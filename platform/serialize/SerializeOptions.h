#pragma once
// What one call of the object-graph serializer may do: where engine objects go, which further
// classes count as engine objects, and how much outside input it accepts.

#include "platform/assets/AssetDatabase.h"
#include "platform/reflect/JsonValue.h"
#include "platform/serialize/ExternalReference.h"

#include <cstddef>
#include <rttr/type>
#include <vector>

namespace platform {

// Bounds on what a read accepts (and so on what a write produces: nothing is written that would not
// read back). Outside bytes are checked against them before anything is built from them.
struct SerializeLimits {
    std::size_t maxDepth = AssetDatabase::MAX_DEPTH;        // nesting of the encoded tree
    std::size_t maxBytes = 16 * 1024 * 1024;                // encoded size, either encoding
    std::size_t maxValues = 1000000;                        // values in the encoded tree
    std::size_t maxListLength = JsonValue::MAX_LIST_LENGTH; // elements of one list or map
    std::size_t maxObjects = 100000;                        // objects made behind shared pointers
};

struct SerializeOptions {
    // The external reference list. When set, scene objects and components (Ref<T> and T* of an Object
    // class) and pointers to the classes in externalTypes are written as positions in it: writing
    // appends the objects not yet in it, reading resolves positions through it. When null they go
    // through their registered JSON converters (an object id, a content path).
    std::vector<ExternalReference>* references = nullptr;
    // Further classes whose pointers go to the list (with their subclasses): DataAsset, Template or a
    // class derived from one of them. Data assets and templates left out are written by content path.
    std::vector<rttr::type> externalTypes;
    SerializeLimits limits;
    // Handed to the readers of whole values (content readers resolve object paths through it).
    JsonReadContext* context = nullptr;
};

} // namespace platform
