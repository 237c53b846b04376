#pragma once
// One entry of an embedded graph's reference list in the form the object-graph serializer writes
// inside the graph that embeds it: scene objects and graph assets go to the outer graph's own
// reference list, templates by their content path. An ExternalReference itself has no serialized
// form, so without this an embedded sub-graph would lose what it points at. Data assets of other
// classes are not carried (the graph serializer writes only graph assets as references).

#include "platform/assets/Template.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/serialize/ExternalReference.h"

#include <rttr/type>

namespace Vyre {

class VyreGraph;

class BoundReference {
public:
    BoundReference() = default;
    explicit BoundReference(const platform::ExternalReference& reference);
    platform::ExternalReference ToExternal() const;

    platform::Ref<platform::Object> object;
    VyreGraph* graph = nullptr;
    const platform::Template* tmpl = nullptr;

    RTTR_ENABLE()
};

} // namespace Vyre
