#pragma once
// Where the game's content is: the --content option, else $LOOTGUARD_CONTENT, else the installed
// content beside the executable (<prefix>/bin/lootguard reads <prefix>/share/lootguard), else the
// content folder of the build tree the executable was built in. The first place that is given or
// exists is the one used; it must be complete (scenes.json and every scene it lists), and a
// missing or incomplete folder is an error that names each place looked at and what was wrong.

#include "platform/core/Result.h"

#include <filesystem>
#include <optional>

namespace platform {

class ContentLocation {
public:
    static constexpr const char* ENVIRONMENT_VARIABLE = "LOOTGUARD_CONTENT";
    // Relative to the folder holding the executable.
    static constexpr const char* INSTALLED_RELATIVE = "../share/lootguard";

    struct Places {
        std::optional<std::filesystem::path> option;      // --content
        std::optional<std::filesystem::path> environment; // $LOOTGUARD_CONTENT
        std::filesystem::path executable;                 // the running executable
        std::filesystem::path buildTree;                  // the build's own content folder
    };

    static Result<std::filesystem::path> Find(const Places& places);
    // The places of this process: its option, environment and executable, and the content folder
    // of the build tree it was built in.
    static Places OfThisProcess(const std::optional<std::filesystem::path>& option, const char* argv0,
                                std::filesystem::path buildTree);
    // Empty when the folder is complete content, else what is missing.
    static std::string Problem(const std::filesystem::path& folder);
};

} // namespace platform
