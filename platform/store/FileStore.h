#pragma once
// Whole-file reads and writes for the data directory. A write goes to a temporary file beside the
// target, is flushed to the disk and then renamed over the target, so a crash, a full disk or a
// kill mid-write leaves the previous file whole.

#include "platform/core/Result.h"

#include <filesystem>
#include <string>

namespace platform {

class FileStore {
public:
    static Result<std::string> ReadAll(const std::filesystem::path& file);
    static Status WriteAtomically(const std::filesystem::path& file, const std::string& bytes);
    // Moves a file that cannot be used out of the way under a new name beside it (never deletes
    // it: the player's data may still be recovered from it) and returns that name.
    static Result<std::filesystem::path> KeepAside(const std::filesystem::path& file, const std::string& why);
};

} // namespace platform
