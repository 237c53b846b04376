/*
 * Builds an entry around one kind of target, leaving the others empty, and reduces it to one
 * address for comparison.
 */
#include "platform/serialize/ExternalReference.h"

#include "platform/assets/DataAsset.h"
#include "platform/assets/Template.h"
#include "platform/core/Object.h"

namespace platform {

ExternalReference::ExternalReference(Object* object_) : object(object_) {}
ExternalReference::ExternalReference(DataAsset* asset_) : asset(asset_) {}
ExternalReference::ExternalReference(const Template* tmpl_) : tmpl(tmpl_) {}

// GetObject reads the handle, so a destroyed object falls through to null.
const void* ExternalReference::Target() const {
    if (const Object* o = GetObject()) return o;
    if (asset != nullptr) return asset;
    return tmpl;
}

} // namespace platform
