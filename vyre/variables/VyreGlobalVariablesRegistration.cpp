/*
 * Registers the global variables component with RTTR, created by raw pointer, with its set exposed
 * as a list through accessors.
 */
#include "vyre/variables/VyreGlobalVariables.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace Vyre;
    rttr::registration::class_<VyreGlobalVariables>("VyreGlobalVariables")
        .constructor<>()(rttr::policy::ctor::as_raw_ptr)
        .property("_variables", &VyreGlobalVariables::GetVariablesList,
                  &VyreGlobalVariables::SetVariablesList);
}
