#include "platform/core/Application.h"

#include "platform/store/PreferenceStore.h"

#include <cstdlib>

namespace platform {
namespace {
std::filesystem::path dataDir;
std::unique_ptr<PreferenceStore> prefs;
} // namespace

std::filesystem::path Application::DefaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::filesystem::path(xdg) / "lootguard";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "share" / "lootguard";
    return std::filesystem::current_path() / "lootguard-data";
}

void Application::SetDataDirectory(std::filesystem::path dir) {
    prefs.reset();
    dataDir = std::move(dir);
}

const std::filesystem::path& Application::DataDirectory() {
    if (dataDir.empty()) dataDir = DefaultDataDirectory();
    return dataDir;
}

PreferenceStore& Application::Prefs() {
    if (!prefs) prefs = std::make_unique<PreferenceStore>(DataDirectory() / "prefs.db");
    return *prefs;
}

void Application::ClosePrefs() {
    prefs.reset();
}

} // namespace platform
