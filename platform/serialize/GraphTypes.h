#pragma once
// How the object-graph serializer sees a reflected type, shared by its writer and reader: which
// values go to the external reference list, which are shared objects, which fields are left out.

#include "platform/serialize/SerializeOptions.h"

#include <rttr/type>
#include <string>
#include <vector>

namespace platform {

// Registration metadata that keeps a property out of serialized graphs:
//   .property("cache", &Graph::cache)(rttr::metadata(NON_SERIALIZED, true))
inline constexpr char NON_SERIALIZED[] = "NonSerialized";

class GraphTypes {
public:
    static constexpr const char* CLASS_KEY = "class";
    static constexpr const char* ID_KEY = "$id";
    static constexpr const char* REF_KEY = "$ref";
    static constexpr const char* EXTERNAL_KEY = "$external";

    enum class External { NONE, HANDLE, OBJECT, ASSET, TEMPLATE };
    // What kind of engine object a value of `type` refers to, NONE when it is no external reference
    // under these options (always NONE without a reference list).
    static External Classify(const rttr::type& type, const SerializeOptions& options);

    static bool IsSharedHolder(const rttr::type& type);
    static bool IsRecord(const rttr::type& type);
    static bool IsSerialized(const rttr::property& property);

    // The fields written for a class: writable, not marked NonSerialized, in registration order. The
    // writer and the reader both walk them in this order, so a shared object is written in full at the
    // first place the reader meets it, and as a {"$ref"} only after that.
    static std::vector<rttr::property> Fields(const rttr::type& type);
    // Their names, for error texts.
    static std::string FieldList(const rttr::type& type);

    // The address a pointer value holds, null for a null pointer. Object pointers share one
    // representation on every platform we build for, so the stored pointer is read as void*.
    static const void* Address(const rttr::variant& pointer);

    // A sequential view yields elements as reference wrappers (vector<bool> aside).
    static rttr::variant Unwrapped(const rttr::variant& item, const rttr::type& elementType);
};

// Appends one step to a path for as long as it lives.
class PathStep {
public:
    PathStep(std::string& path_, std::string_view field) : path(path_), size(path_.size()) {
        if (!path.empty()) path += '.';
        path += field;
    }
    PathStep(std::string& path_, std::size_t index) : path(path_), size(path_.size()) {
        path += '[';
        path += std::to_string(index);
        path += ']';
    }
    ~PathStep() { path.resize(size); }
    PathStep(const PathStep&) = delete;
    PathStep& operator=(const PathStep&) = delete;

private:
    std::string& path;
    std::size_t size;
};

} // namespace platform
