#include "platform/core/Assert.h"

#include "platform/core/Log.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

bool AssertFailed(const char* condition, const char* message, const char* file, int line, bool& reported) {
#ifdef NDEBUG
    if (!reported) {
        reported = true;
        Log::Error("{0}:{1}: {2} (failed: {3})", file, line, message, condition);
    }
#else
    (void)reported;
    // Straight to stderr: the log's console sink may be off, and the process ends here.
    std::fprintf(stderr, "%s:%d: %s (failed: %s)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
#endif
    return false;
}

} // namespace platform
