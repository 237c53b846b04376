#pragma once
// The options of the lootguard executable. Parsing only: what the options do is main's business.

#include "platform/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class CommandLine {
public:
    // argv without the program name. "--name value" and "--name=value" both work.
    static Result<CommandLine> Parse(const std::vector<std::string>& args);
    static std::string Usage();

    // About eleven and a half game days: 60 million frames, minutes of CPU, not a typo's hang.
    static constexpr double MAX_SECONDS = 1'000'000;

    bool help = false;
    bool headless = false;
    bool automation = false;
    bool bot = false;        // let the bot play (headless runs without a display play it anyway)
    bool window = false;     // insist on a window: fail instead of running headless without a display
    bool verbose = false;    // traces on standard error too, not only in the log file
    int speed = 1;           // fast-forward of the window: 1, 2 or 4
    bool speedGiven = false; // --speed was given: it wins over the player's saved starting speed
    std::optional<std::uint64_t> seed;
    std::optional<std::filesystem::path> dataDirectory;
    std::optional<std::filesystem::path> contentDirectory;
    std::optional<std::string> scene;
    std::optional<double> seconds;           // of a headless run
    std::optional<std::string> remoteConfig; // an http(s) address to read the remote configuration from
};

} // namespace platform
