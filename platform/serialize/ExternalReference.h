#pragma once
// One entry of a serialized graph's external reference list: an engine object the graph points at
// without owning it. Scene objects and components are held by handle, so an entry whose object was
// destroyed reads as empty rather than dangling; data assets and templates live for the whole run.

#include "platform/core/Ref.h"

namespace platform {

class DataAsset;
class Object;
class Template;

class ExternalReference {
public:
    ExternalReference() = default;
    ExternalReference(std::nullptr_t) {}
    ExternalReference(Object* object);
    ExternalReference(DataAsset* asset);
    ExternalReference(const Template* tmpl);

    // Each is null unless the entry holds that kind of object (and, for objects, it is alive).
    Object* GetObject() const { return object.Get(); }
    DataAsset* GetAsset() const { return asset; }
    const Template* GetTemplate() const { return tmpl; }

    bool IsEmpty() const { return GetObject() == nullptr && asset == nullptr && tmpl == nullptr; }
    // The address that identifies the target, null when empty.
    const void* Target() const;

    // Same target (two empty entries are equal).
    bool operator==(const ExternalReference& other) const { return Target() == other.Target(); }

private:
    Ref<Object> object;
    DataAsset* asset = nullptr;
    const Template* tmpl = nullptr;
};

} // namespace platform
