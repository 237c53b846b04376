#pragma once
// The engine log: information (traces), warning and error, with "{0}"-style placeholders.
// Every line goes into an in-memory capture that tests and the automation console read back by
// index, into the log file when one is open, and to the console sink (stderr through spdlog) when
// it is at or above the console's level. The game keeps traces off the terminal (they are many)
// and in its file; --verbose brings them back.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fmt/format.h>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { INFO, WARNING, ERROR };

const char* LogLevelName(LogLevel level); // "info", "warning", "error"

struct LogLine {
    std::uint64_t index = 0; // position since the start of the run, never reused
    LogLevel level = LogLevel::INFO;
    std::string text;
};

class Log {
public:
    template <typename... Args> static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::INFO, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::WARNING, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::ERROR, fmt::format(format, std::forward<Args>(args)...));
    }

    static void Write(LogLevel level, std::string text);

    // Lines with index >= since that are still held (the capture keeps the newest lines only).
    static std::vector<LogLine> Since(std::uint64_t since);
    // Index the next line will get.
    static std::uint64_t NextIndex();
    static void ClearCapture();

    // The console sink is on by default; tests and the automation console (whose stdout is the
    // protocol) turn it off or send it to stderr only.
    static void SetConsoleEnabled(bool enabled);
    // The least level the console shows: INFO shows everything (the default), WARNING hides the
    // traces.
    static void SetConsoleLevel(LogLevel lowest);
    static void SetCaptureLimit(std::size_t maxLines);

    // Writes every later line to `file`, replacing the file of the run before, which is kept as
    // `file` + ".1" (one run back) so a crash that restarts the game does not wipe its own trail.
    // The file is flushed on every warning or error and when it is closed. False (with the
    // reason in `why`) when the file cannot be opened; the log goes on without a file.
    static bool OpenFile(const std::filesystem::path& file, std::string* why = nullptr);
    static void CloseFile();
    // The open log file, empty when there is none.
    static std::filesystem::path FilePath();
};

// Captures every line written while it lives; for tests that assert on warnings and traces.
class LogCapture {
public:
    LogCapture();
    std::vector<LogLine> Lines() const;
    bool Contains(LogLevel level, std::string_view text) const; // exact line text
    bool ContainsSubstring(LogLevel level, std::string_view part) const;
    std::size_t Count(LogLevel level) const;

private:
    std::uint64_t start;
};

} // namespace platform
