// The lootguard executable: reads the options, prepares the content and the first scene, then
// hands the world to the automation console, the window, or the headless runner. Without a
// display (or with --headless or --seconds) the run is headless.

#include "CommandLine.h"
#include "GameWindow.h"
#include "HeadlessRunner.h"

#include "common/app/AppController.h"
#include "game/app/SettingsExtension.h"
#include "game/bot/Bot.h"

#include "common/remoteconfig/GoogleSheetRemoteConfig.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ContentLocation.h"
#include "platform/audio/AudioDevice.h"
#include "platform/automation/AutomationConsole.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/store/PlayerPrefs.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>

using namespace platform;

namespace {

constexpr const char* LOG_FILE_NAME = "lootguard.log";

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') return true;
    return false;
}

// The traces are many (several per enemy and turret): they go to the log file and the
// automation console's log, and to the terminal only with --verbose. Warnings and errors always
// reach standard error; standard output stays for the automation answers and the run's report.
void RouteLog(const CommandLine& options) {
    Log::SetConsoleLevel(options.verbose ? LogLevel::INFO : LogLevel::WARNING);
    const std::filesystem::path file = Application::DataDirectory() / LOG_FILE_NAME;
    std::string why;
    if (!Log::OpenFile(file, &why))
        Log::Warning("log file {0} cannot be written ({1}); traces are not kept", file.string(), why);
}

Status StartUp(const CommandLine& options, World& world, const char* argv0) {
    Application::SetDataDirectory(options.dataDirectory ? *options.dataDirectory
                                                        : Application::DefaultDataDirectory());
    RouteLog(options);
    if (options.remoteConfig) common::GoogleSheetRemoteConfig::SetCommandLineAddress(*options.remoteConfig);
    // Without --seed every run differs, but says its seed so that any run can be replayed.
    const std::uint64_t seed =
        options.seed ? *options.seed : (std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
    Random::Seed(seed);
    Log::Info("seed {0}", seed);
    auto content = ContentLocation::Find(
        ContentLocation::OfThisProcess(options.contentDirectory, argv0, LOOTGUARD_CONTENT_DIR));
    if (!content) return MakeError(content.ErrorText());
    AssetDatabase::SetContentRoot(content.Value());
    Input::Install(world);
    if (Status scenes = AssetDatabase::InstallScenes(world); !scenes) return scenes;
    if (world.SceneNames().empty()) return MakeError("scenes.json: the list of scenes is empty");
    const std::string scene = options.scene ? *options.scene : world.SceneNames().front();
    const auto& names = world.SceneNames();
    if (std::find(names.begin(), names.end(), scene) == names.end()) {
        std::string known;
        for (const std::string& n : names)
            known += (known.empty() ? "" : ", ") + n;
        return MakeError("--scene: unknown scene \"" + scene + "\" (scenes: " + known + ")");
    }
    if (Status loaded = world.LoadSceneNow(scene); !loaded) return loaded;
    // The first picture (a window's first draw, a screenshot before any step) shows the map that
    // the scene's first Starts build.
    world.RunPendingStarts();
    Log::Info("loaded scene \"{0}\" from {1}: {2} objects", scene, AssetDatabase::ContentRoot().string(),
              world.ObjectCount());
    return {};
}

// The bot lives beside the scene and survives scene loads; its stage lines go to standard output
// with the runner's progress.
void StartBot() {
    GameObject* holder = GameObject::Create("Bot");
    holder->DontDestroyOnLoad();
    auto* bot = holder->AddComponent<game::Bot>();
    bot->report = [](const std::string& line) { std::cout << line << '\n' << std::flush; };
}

game::SettingsExtension* Settings() {
    common::AppController* app = common::AppController::instance();
    return app != nullptr ? app->GetExtension<game::SettingsExtension>() : nullptr;
}

// The player's starting speed and sound switch live in the game's settings; the window applies
// and changes them.
void ConnectSettings(GameWindow& window, const CommandLine& options) {
    if (game::SettingsExtension* settings = Settings(); settings != nullptr && !options.speedGiven)
        settings->OnStartSpeed.Subscribe([&window](int speed) { window.SetSpeed(speed); });
    window.onSpeedChanged = [](int speed) {
        if (game::SettingsExtension* settings = Settings()) settings->SetStartSpeed(speed);
    };
    window.onToggleSound = [] {
        if (game::SettingsExtension* settings = Settings()) {
            settings->SetSoundOn(!settings->IsSoundOn());
            Log::Info("sound {0}", settings->IsSoundOn() ? "on" : "off");
        }
    };
}

} // namespace

int main(int argc, char** argv) {
    auto parsed = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed) {
        std::cerr << "lootguard: " << parsed.ErrorText() << "\n\n" << CommandLine::Usage();
        return 2;
    }
    const CommandLine& options = parsed.Value();
    if (options.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    // A game that could never be saved is not started: every minute played would be lost.
    const std::filesystem::path dataDirectory =
        options.dataDirectory ? *options.dataDirectory : Application::DefaultDataDirectory();
    if (Status usable = PlayerPrefs::CheckDataDirectory(dataDirectory); !usable) {
        std::cerr << "lootguard: " << (options.dataDirectory ? "--data-dir: " : "") << usable.ErrorText()
                  << "\n";
        return 2;
    }
    // Whichever way the run ends, a save still committing finishes before the process does.
    struct StoreCloser {
        ~StoreCloser() { PlayerPrefs::Close(); }
    } storeCloser;
    // The sound clips go back before the process ends, after the world that plays them: a clip
    // left to the exit is lost memory once no channel points at it any more.
    struct AudioCloser {
        ~AudioCloser() { AudioDevice::Close(); }
    } audioCloser;
    // Standard output carries the automation answers and the runner's report; warnings and
    // errors have standard error to themselves (RouteLog).
    const bool windowed = options.window || (!options.headless && !options.seconds && HasDisplay());
    // Only a window plays sound aloud: headless, bot and automation runs play into SDL's silent
    // driver, at the real pace, so their sounds still start and end.
    if (options.automation || !windowed) AudioDevice::SetDriver("dummy");
    World world;
    if (Status started = StartUp(options, world, argv[0]); !started) {
        Log::Error("lootguard cannot start: {0}", started.ErrorText());
        return 1;
    }
    if (options.automation) {
        AutomationConsole console(world);
        console.Run(std::cin, std::cout);
        return 0;
    }
    // Nobody is there to close a sponsor card in a headless or bot run: its videos end at once.
    SimulatedAdNetwork::completeAtOnceInThisProcess = !windowed || options.bot;
    // Without a display and without --headless the run shows the game playing itself.
    if (options.bot || (!windowed && !options.headless)) StartBot();
    if (windowed) {
        auto window = GameWindow::Open(world, options.speed);
        if (window) {
            ConnectSettings(*window.Value(), options);
            window.Value()->Run();
            return 0;
        }
        if (options.window) {
            Log::Error("lootguard: {0}", window.ErrorText());
            return 1;
        }
        Log::Warning("{0}; running headless", window.ErrorText());
        SimulatedAdNetwork::completeAtOnceInThisProcess = true;
    }
    HeadlessRunner(world, std::cout)
        .Run(options.seconds ? *options.seconds : HeadlessRunner::DEFAULT_SECONDS);
    return 0;
}
