/*
 * Finds the folder the game reads its content from and checks that it is complete. OfThisProcess
 * gathers the candidate places, Find picks one of them, and Problem judges a folder for both the
 * named and the guessed places. Failures come back as error text, which Find joins into one
 * message.
 */
#include "platform/assets/ContentLocation.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

std::string ContentLocation::Problem(const fs::path& folder) {
    std::error_code error;
    // The error_code overloads turn a file system failure into false instead of an exception, so
    // an unreadable path is reported like an absent one.
    if (!fs::exists(folder, error)) return "does not exist";
    if (!fs::is_directory(folder, error)) return "is not a folder";
    std::ifstream in(folder / "scenes.json");
    if (!in) return "has no scenes.json";
    // With exceptions off, malformed text gives a discarded value, which the next check catches
    // before anything is read from it.
    nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
    if (list.is_discarded() || !list.is_object() || !list.contains("scenes") || !list["scenes"].is_array())
        return "scenes.json is not a {\"scenes\": [...]} list";
    for (const nlohmann::json& name : list["scenes"]) {
        if (!name.is_string()) return "scenes.json lists a scene that is not a name";
        // A listed name of level1 must have the file scenes/level1.json. An empty list passes,
        // since there is nothing to look for.
        const fs::path scene = folder / "scenes" / (name.get<std::string>() + ".json");
        if (!fs::is_regular_file(scene, error))
            return "is incomplete: scenes/" + name.get<std::string>() + ".json is missing";
    }
    return {};
}

Result<fs::path> ContentLocation::Find(const Places& places) {
    // A place the player named must be right; the places the game guesses are tried in turn.
    auto chosen = [](const fs::path& folder, const std::string& how) -> Result<fs::path> {
        if (std::string problem = Problem(folder); !problem.empty())
            return MakeError("the content folder " + folder.string() + " (" + how + ") " + problem);
        return folder;
    };
    // A named place ends the search even when it has a problem, and the option hides the
    // environment variable.
    if (places.option) return chosen(*places.option, "--content");
    if (places.environment) return chosen(*places.environment, std::string("$") + ENVIRONMENT_VARIABLE);

    // Gathers why each guess was turned down; it is shown only when both fail, so an incomplete
    // installed folder does not stop the build tree from being tried.
    std::string looked;
    for (const auto& [folder, how] :
         {std::pair{places.executable.parent_path() / INSTALLED_RELATIVE, "installed"},
          std::pair{places.buildTree, "build tree"}}) {
        // Folds the ".." textually: /opt/x/bin/../share/lootguard becomes /opt/x/share/lootguard,
        // in the result as well as in messages.
        const fs::path normal = folder.lexically_normal();
        std::string problem = Problem(normal);
        if (problem.empty()) return normal;
        looked += "\n  " + normal.string() + " (" + how + "): " + problem;
    }
    return MakeError(std::string("no content folder found; give one with --content DIR or $") +
                     ENVIRONMENT_VARIABLE + ". Looked at:" + looked);
}

ContentLocation::Places ContentLocation::OfThisProcess(const std::optional<fs::path>& option,
                                                       const char* argv0, fs::path buildTree) {
    Places places;
    places.option = option;
    // A variable set to nothing counts as not set; otherwise Find would take it as a named place
    // and fail on it.
    if (const char* value = std::getenv(ENVIRONMENT_VARIABLE); value != nullptr && *value != '\0')
        places.environment = fs::path(value);
    std::error_code error;
    places.executable = fs::read_symlink("/proc/self/exe", error);
    // Without a readable /proc link, argv0 is resolved against the current directory.
    if (error) places.executable = fs::absolute(argv0, error);
    places.buildTree = std::move(buildTree);
    return places;
}

} // namespace platform
