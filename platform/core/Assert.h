#pragma once
// Programmer errors in the engine: a broken rule of the API, never bad outside data.
//
//   if (!LG_ASSERT(world != nullptr, "Destroy needs a world; create one before the scene")) return;
//
// The message says what was wrong and how to fix it. Debug and test builds print it with the
// file and line and abort, so the fault is found where it happens; release builds log it once
// per call site and the code carries on down the safe path that follows the assert.

namespace platform {

// Reports a failed assert; returns false so the macro reads as the condition's value.
bool AssertFailed(const char* condition, const char* message, const char* file, int line, bool& reported);

} // namespace platform

#define LG_ASSERT(cond, message)                                                                             \
    (static_cast<bool>(cond)                                                                                 \
         ? true                                                                                              \
         : ::platform::AssertFailed(#cond, (message), __FILE__, __LINE__, []() -> bool& {                    \
               static bool reported = false;                                                                 \
               return reported;                                                                              \
           }()))
