/*
 * Holds the process-wide data directory and works out a default from the environment when it is
 * read while empty.
 */
#include "platform/core/Application.h"

#include <cstdlib>

namespace platform {
namespace {
std::filesystem::path dataDir;
} // namespace

std::filesystem::path Application::DefaultDataDirectory() {
    // A variable set to an empty string counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::filesystem::path(xdg) / "lootguard";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "share" / "lootguard";
    return std::filesystem::current_path() / "lootguard-data";
}

void Application::SetDataDirectory(std::filesystem::path dir) {
    dataDir = std::move(dir);
    ++dataDirVersion;
}

const std::filesystem::path& Application::DataDirectory() {
    // Setting an empty path also leads here, so the next read returns to the default.
    if (dataDir.empty()) dataDir = DefaultDataDirectory();
    return dataDir;
}

} // namespace platform
