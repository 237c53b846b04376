/*
 * Builds the metadata record of a node class on first request by reading each key from the class
 * or its bases, and serves it from a cache afterwards.
 */
#include "vyre/model/NodeMetadata.h"

#include <memory>
#include <unordered_map>

namespace Vyre {
namespace {

// The value of `key` on the class or its nearest base that states it; invalid when none does.
rttr::variant Inherited(const rttr::type& type, const char* keyText) {
    const rttr::variant key{std::string(keyText)};
    rttr::variant own = type.get_metadata(key);
    if (own.is_valid()) return own;
    rttr::type nearest = rttr::type::get<void>();
    rttr::variant found;
    for (const rttr::type& base : type.get_base_classes()) {
        rttr::variant value = base.get_metadata(key);
        if (!value.is_valid()) continue;
        // Keeps the most derived base that has the key, whatever order the bases come in: with A,
        // B : A and C : B, a value on B beats one on A for C.
        if (!found.is_valid() || base.is_derived_from(nearest)) {
            nearest = base;
            found = value;
        }
    }
    return found;
}

template <typename T> void Read(const rttr::type& type, const char* key, T& out) {
    rttr::variant value = Inherited(type, key);
    // A missing or unconvertible value leaves the default of the struct member.
    if (value.is_valid() && value.can_convert<T>()) out = value.convert<T>();
}

} // namespace

const NodeMetadata& NodeMetadata::Of(const rttr::type& nodeClass) {
    // Entries sit behind unique_ptr so that returned references survive a rehash.
    static std::unordered_map<rttr::type, std::unique_ptr<NodeMetadata>> cache;
    auto it = cache.find(nodeClass);
    if (it != cache.end()) return *it->second;
    auto made = std::make_unique<NodeMetadata>();
    Read(nodeClass, CATEGORY, made->category);
    Read(nodeClass, INPUT_COUNT, made->inputCount);
    Read(nodeClass, OUTPUT_COUNT, made->outputCount);
    Read(nodeClass, INPUT_LABELS, made->inputLabels);
    Read(nodeClass, OUTPUT_LABELS, made->outputLabels);
    Read(nodeClass, EXPERIMENTAL, made->experimental);
    Read(nodeClass, SINGLE_INSTANCE, made->singleInstance);
    return *cache.emplace(nodeClass, std::move(made)).first->second;
}

} // namespace Vyre
