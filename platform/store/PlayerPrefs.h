#pragma once
// The player's preference store of the running game: prefs.db in the application's data
// directory, opened on first use. Moving the data directory (Application::SetDataDirectory)
// makes the next use open the store there, after the old one has finished its commits.

#include "platform/core/Result.h"

#include <filesystem>

namespace platform {

class PreferenceStore;

class PlayerPrefs {
public:
    static constexpr const char* FILE_NAME = "prefs.db";

    static PreferenceStore& Get();
    // Waits for a commit in progress, then closes the store. Changes not passed to a save are
    // dropped, as on any close.
    static void Close();

    // Whether the game can keep its saves in dir: it is (or can be made) a folder we can write to.
    // Checked once at start, so that a game that could never be saved is not played.
    static Status CheckDataDirectory(const std::filesystem::path& dir);
};

} // namespace platform
