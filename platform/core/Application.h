#pragma once
// Process-wide settings of the running game: where saves live, the preference store, and the
// request to quit.

#include <filesystem>
#include <memory>

namespace platform {

class PreferenceStore;

class Application {
public:
    // Default: $XDG_DATA_HOME/lootguard, else ~/.local/share/lootguard, else ./lootguard-data.
    static std::filesystem::path DefaultDataDirectory();
    static void SetDataDirectory(std::filesystem::path dir); // closes an open store
    static const std::filesystem::path& DataDirectory();

    // The player's preference store: DataDirectory()/prefs.db, opened on first use.
    static PreferenceStore& Prefs();
    static void ClosePrefs();

    static void Quit() { quitRequested = true; }
    static bool QuitRequested() { return quitRequested; }
    static void ResetQuit() { quitRequested = false; }

private:
    static inline bool quitRequested = false;
};

} // namespace platform
