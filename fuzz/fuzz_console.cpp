// One automation console input per run: its lines (split on '\n') go to a console over the
// shipped battle scene, loaded once, so they reach get, set, call, step, tap, drag and screenshot
// of the real game. Steps are kept short and screenshots land in a temporary folder, so every
// input stays fast and the fuzzer writes nowhere else.

#include "platform/assets/AssetDatabase.h"
#include "platform/automation/AutomationConsole.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

using nlohmann::json;
using platform::AutomationConsole;

constexpr double MAX_FUZZ_SECONDS = 0.1;
constexpr double MAX_FUZZ_SCREENSHOT_SCALE = 1.5;

struct Session {
    std::filesystem::path folder;
    std::unique_ptr<platform::World> world;
    std::unique_ptr<AutomationConsole> console;
};

Session& Shared() {
    static Session* session = [] {
        auto* s = new Session();
        s->folder =
            std::filesystem::temp_directory_path() / ("lootguard-fuzz-console-" + std::to_string(::getpid()));
        std::filesystem::create_directories(s->folder);
        platform::Log::SetConsoleEnabled(false);
        platform::Random::Seed(1);
        platform::Application::SetDataDirectory(s->folder);
        platform::AssetDatabase::SetContentRoot(LOOTGUARD_CONTENT_DIR);
        s->world = std::make_unique<platform::World>();
        platform::Input::Install(*s->world);
        if (!platform::AssetDatabase::InstallScenes(*s->world) || !s->world->LoadSceneNow("Battle"))
            std::abort();
        s->console = std::make_unique<AutomationConsole>(*s->world);
        return s;
    }();
    return *session;
}

// The line as the console should see it in a fuzz run: long steps and drags shortened, big
// screenshots made smaller, and
// screenshot files kept in the session's folder (a NUL or empty name is left as sent, so its
// refusal is still exercised).
std::string Tamed(std::string_view line, const Session& session) {
    json args = json::parse(line, nullptr, false);
    if (!args.is_object() || !args.contains("cmd") || !args["cmd"].is_string()) return std::string(line);
    const std::string command = args["cmd"].get<std::string>();
    bool changed = false;
    if ((command == "step" || command == "drag") && args.contains("seconds") && args["seconds"].is_number() &&
        args["seconds"].get<double>() > MAX_FUZZ_SECONDS) {
        args["seconds"] = MAX_FUZZ_SECONDS;
        changed = true;
    }
    // A big picture only spends the PNG encoder's time (seconds at scale 4 in this build); the
    // scaling itself is exercised as well below that.
    if (command == "screenshot" && args.contains("scale") && args["scale"].is_number() &&
        args["scale"].get<double>() > MAX_FUZZ_SCREENSHOT_SCALE) {
        args["scale"] = MAX_FUZZ_SCREENSHOT_SCALE;
        changed = true;
    }
    if (command == "screenshot" && args.contains("file") && args["file"].is_string()) {
        const std::string file = args["file"].get<std::string>();
        if (!file.empty() && file.find('\0') == std::string::npos) {
            args["file"] = (session.folder / "shot.png").string();
            changed = true;
        }
    }
    return changed ? args.dump(-1, ' ', false, json::error_handler_t::replace) : std::string(line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Session& session = Shared();
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        const json answer = session.console->Execute(Tamed(line, session));
        // Every line but a blank one gets exactly one answer, with "ok" and, when not ok, "error".
        if (!answer.is_null() &&
            (!answer.contains("ok") || (answer["ok"] == false && !answer.contains("error"))))
            std::abort();
        if (end == std::string_view::npos) break;
        input.remove_prefix(end + 1);
    }
    platform::Application::ResetQuit();
    return 0;
}
