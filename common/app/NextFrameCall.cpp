/*
 * Delays a call by one frame, holding it in locals because the coroutine keeps only `this`, not
 * the object.
 */
#include "common/app/NextFrameCall.h"

namespace common {

platform::Routine NextFrameCall::Run() const {
    void (*const function)(void*) = call;
    void* const argument = context;
    co_await platform::NextFrame{};
    if (function != nullptr) function(argument);
}

} // namespace common
