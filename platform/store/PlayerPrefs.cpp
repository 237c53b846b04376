/*
 * Holds one preference store for the process and reopens it when the data directory's version
 * number has changed since it was opened. Separately, it tests whether a directory can take saves
 * by creating it if needed and writing a probe file. A reference from Get stays valid only until
 * Close, or until a Get that follows a directory change.
 */
#include "platform/store/PlayerPrefs.h"

#include "platform/core/Application.h"
#include "platform/store/PreferenceStore.h"

#include <fstream>
#include <memory>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {
namespace {
std::unique_ptr<PreferenceStore> prefs;
unsigned openedFor = 0;
} // namespace

PreferenceStore& PlayerPrefs::Get() {
    // Destroying the old store joins its commit thread, so commits already asked for finish before
    // the new store opens.
    if (prefs && openedFor != Application::DataDirectoryVersion()) prefs.reset();
    if (!prefs) {
        prefs = std::make_unique<PreferenceStore>(Application::DataDirectory() / FILE_NAME);
        openedFor = Application::DataDirectoryVersion();
    }
    return *prefs;
}

void PlayerPrefs::Close() {
    prefs.reset();
}

Status PlayerPrefs::CheckDataDirectory(const fs::path& dir) {
    std::error_code error;
    const fs::file_status status = fs::status(dir, error);
    if (fs::exists(status) && !fs::is_directory(status))
        return MakeError("the data directory '" + dir.string() + "' is not a folder");
    if (!fs::exists(status)) {
        fs::create_directories(dir, error);
        if (error)
            return MakeError("the data directory '" + dir.string() +
                             "' cannot be created: " + error.message());
    }
    // Permission bits do not tell the whole story (read-only mounts, ACLs, root): a probe file does.
    const fs::path probe = dir / (".write-check-" + std::to_string(::getpid()));
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        out << "ok";
        // Two bytes would otherwise sit in the stream's buffer, and a failing write would go
        // unnoticed by the test below.
        out.flush();
        if (!out.good()) {
            fs::remove(probe, error);
            return MakeError("the data directory '" + dir.string() + "' is not writable");
        }
    }
    fs::remove(probe, error);
    return {};
}

} // namespace platform
