/*
 * Splits an ExternalReference into separately serializable fields and rebuilds it from the first
 * one set.
 */
#include "vyre/model/BoundReference.h"

#include "vyre/model/VyreGraph.h"

namespace Vyre {

BoundReference::BoundReference(const platform::ExternalReference& reference)
    : object(reference.GetObject()), graph(dynamic_cast<VyreGraph*>(reference.GetAsset())),
      tmpl(reference.GetTemplate()) {}

platform::ExternalReference BoundReference::ToExternal() const {
    // The graph wins over the template, and the object is the fallback, even when it is null.
    if (graph != nullptr) return platform::ExternalReference(static_cast<platform::DataAsset*>(graph));
    if (tmpl != nullptr) return platform::ExternalReference(tmpl);
    return platform::ExternalReference(object.Get());
}

} // namespace Vyre
