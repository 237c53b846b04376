/*
 * Registers a default constructor and the three fields, so reflection can create an empty entry
 * and fill it by name.
 */
#include "vyre/model/BoundReference.h"
#include "vyre/model/VyreGraph.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace Vyre;
    rttr::registration::class_<BoundReference>("BoundReference")
        .constructor<>()
        .property("object", &BoundReference::object)
        .property("graph", &BoundReference::graph)
        .property("tmpl", &BoundReference::tmpl);
}
