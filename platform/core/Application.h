#pragma once
// Process-wide settings of the running game: where saves live and the request to quit. The
// player's preference store in that place is platform::PlayerPrefs.

#include <filesystem>

namespace platform {

class Application {
public:
    // Default: $XDG_DATA_HOME/lootguard, else ~/.local/share/lootguard, else ./lootguard-data.
    static std::filesystem::path DefaultDataDirectory();
    static void SetDataDirectory(std::filesystem::path dir);
    static const std::filesystem::path& DataDirectory();
    // Changes with every SetDataDirectory, even to the same path, so holders of files in the old
    // place (the preference store) know to reopen.
    static unsigned DataDirectoryVersion() { return dataDirVersion; }

    static void Quit() { quitRequested = true; }
    static bool QuitRequested() { return quitRequested; }
    static void ResetQuit() { quitRequested = false; }

private:
    static inline bool quitRequested = false;
    static inline unsigned dataDirVersion = 0;
};

} // namespace platform
