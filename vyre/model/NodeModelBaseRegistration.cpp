/*
 * Registers the text fields of a node model as RTTR properties, by name.
 */
#include "vyre/model/NodeModelBase.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace Vyre;
    rttr::registration::class_<NodeModelBase>("NodeModelBase")
        .property("id", &NodeModelBase::id)
        .property("comment", &NodeModelBase::comment);
}
