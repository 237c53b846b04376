#pragma once
// A routine that waits one frame and then makes a call:
//   bound->StartRoutine(NextFrameCall{&Function, context}.Run());
// Kept out of line, as a member with plain fields: clang 14 with the sanitizers cannot emit a
// coroutine defined in a header (as in a template), nor some free-standing ones.

#include "platform/core/Routine.h"

namespace common {

struct NextFrameCall {
    void (*call)(void* context) = nullptr;
    void* context = nullptr;

    // Copies the call before its first wait: the object may be a temporary.
    platform::Routine Run() const;
};

} // namespace common
