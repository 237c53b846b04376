#include "vyre/variables/VyreGlobalVariables.h"

#include "vyre/controller/VyreCore.h"

namespace Vyre {

void VyreGlobalVariables::Awake() {
    wantsFrameCalls = false;
    VyreCore::Instance().SetGlobalVariables(&_variables);
}

void VyreGlobalVariables::OnDestroy() {
    // Only our own set: a second component that never became (or no longer is) the global set
    // must not take the current one with it.
    if (VyreCore::Instance().globalVariables() == &_variables)
        VyreCore::Instance().SetGlobalVariables(nullptr);
}

} // namespace Vyre
