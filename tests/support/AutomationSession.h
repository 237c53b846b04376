#pragma once
// The built game under the automation console, in a fresh data directory of its own: one JSON
// command out, one JSON answer back.

#include "support/ChildProcess.h"

#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace lootguard::test {

// An empty directory under the system's temporary folder, named for the test and this process.
inline std::filesystem::path FreshDirectory(const std::string& name) {
    auto dir =
        std::filesystem::temp_directory_path() / ("lootguard-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A fresh directory whose saved game is past the tutorial, which would hold back the first wave of
// a new game: for sessions about the battle itself.
inline std::filesystem::path FreshDirectoryPastTheTutorial(const std::string& name) {
    auto dir = FreshDirectory(name);
    platform::PreferenceStore store(dir / "prefs.db");
    store.SetInt("tutorial_step", 18);
    EXPECT_TRUE(store.Save().Ok());
    return dir;
}

class AutomationSession {
public:
    // `args` come after --automation --data-dir; the game's standard error goes to stderr.txt there.
    AutomationSession(const std::filesystem::path& dataDir, const std::vector<std::string>& args)
        : child(Arguments(dataDir, args), dataDir / "stderr.txt") {}

    // Sends one command and returns its answer; a missing or unreadable answer fails the test.
    nlohmann::json Ask(const nlohmann::json& command) {
        child.Send(command.dump());
        auto line = child.ReadLine();
        EXPECT_TRUE(line.has_value()) << "no answer to " << command.dump();
        return line ? nlohmann::json::parse(*line, nullptr, false) : nlohmann::json::object();
    }
    // Ask, expecting "ok".
    nlohmann::json AskOk(const nlohmann::json& command) {
        nlohmann::json answer = Ask(command);
        EXPECT_TRUE(answer.value("ok", false)) << command.dump() << " -> " << answer.dump();
        return answer;
    }
    // Quits and returns the exit code.
    int Quit() {
        EXPECT_TRUE(Ask({{"cmd", "quit"}}).value("ok", false));
        return child.Wait();
    }

private:
    static std::vector<std::string> Arguments(const std::filesystem::path& dataDir,
                                              std::vector<std::string> args) {
        args.insert(args.begin(), {"--automation", "--data-dir", dataDir.string()});
        return args;
    }
    Child child;
};

} // namespace lootguard::test
