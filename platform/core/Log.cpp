/*
 * Sends each log line to the console logger, to the open file and to a bounded queue in memory,
 * all held by one LogState. Line numbers rise by one and are not reset by trimming or clearing. A
 * reader can therefore note NextIndex and later ask Since for what followed, which is how
 * LogCapture works.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <system_error>

namespace platform {
namespace {

struct LogState {
    std::deque<LogLine> lines;
    std::uint64_t next = 0;
    std::size_t limit = 100000;
    bool console = true;
    LogLevel consoleLevel = LogLevel::INFO;
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::logger> file; // null while no log file is open
    std::filesystem::path filePath;

    LogState() {
        // spdlog registers this logger by name and throws if the name is taken, so only one
        // LogState can exist.
        logger = spdlog::stderr_color_st("lootguard");
        logger->set_pattern("[%L] %v");
        logger->set_level(spdlog::level::info);
    }
    ~LogState() {
        // Information lines do not flush the file by themselves, so the last ones may still be
        // buffered at exit.
        if (file) file->flush();
    }
};

spdlog::level::level_enum SpdLevel(LogLevel level) {
    switch (level) {
    case LogLevel::INFO:
        return spdlog::level::info;
    case LogLevel::WARNING:
        return spdlog::level::warn;
    case LogLevel::ERROR:
        return spdlog::level::err;
    }
    return spdlog::level::info;
}

LogState& State() {
    // Built on first use, so code that logs during static initialisation finds it ready.
    static LogState state;
    return state;
}

} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::INFO:
        return "info";
    case LogLevel::WARNING:
        return "warning";
    case LogLevel::ERROR:
        return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string text) {
    LogState& s = State();
    // The comparison relies on LogLevel being declared from least to most severe.
    if (s.console && level >= s.consoleLevel) s.logger->log(SpdLevel(level), text);
    if (s.file) s.file->log(SpdLevel(level), text);
    // The text is moved only here, after both loggers have read it.
    s.lines.push_back(LogLine{s.next++, level, std::move(text)});
    while (s.lines.size() > s.limit)
        s.lines.pop_front();
}

std::vector<LogLine> Log::Since(std::uint64_t since) {
    const std::deque<LogLine>& lines = State().lines;
    std::vector<LogLine> out;
    if (lines.empty()) return out;
    // Indexes are consecutive, so the first wanted line is found by offset.
    std::uint64_t first = lines.front().index;
    std::size_t offset = since > first ? static_cast<std::size_t>(since - first) : 0;
    for (std::size_t i = offset; i < lines.size(); ++i)
        out.push_back(lines[i]);
    return out;
}

std::uint64_t Log::NextIndex() {
    return State().next;
}
void Log::ClearCapture() {
    // The counter keeps running, so a start index noted before the clear remains valid.
    State().lines.clear();
}
void Log::SetConsoleEnabled(bool enabled) {
    State().console = enabled;
}
void Log::SetConsoleLevel(LogLevel lowest) {
    State().consoleLevel = lowest;
}

bool Log::OpenFile(const std::filesystem::path& file, std::string* why) {
    // Closed first, so that reopening the same path renames a file no longer being written, and a
    // failed open leaves no file in use.
    CloseFile();
    std::error_code error;
    // The error codes keep these calls from throwing and are not examined; if the directory is
    // missing, opening the file below reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    if (std::filesystem::exists(file, error)) {
        std::filesystem::path previous = file;
        previous += ".1";
        std::filesystem::rename(file, previous, error); // a file that cannot move is overwritten
    }
    try {
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_st>(file.string(), true);
        auto logger = std::make_shared<spdlog::logger>("lootguard-file", std::move(sink));
        logger->set_pattern("%H:%M:%S.%e [%L] %v");
        logger->set_level(spdlog::level::info);
        logger->flush_on(spdlog::level::warn);
        // Stored only once the logger is complete, so an exception above leaves the state without
        // a file.
        State().file = std::move(logger);
        State().filePath = file;
        return true;
    } catch (const spdlog::spdlog_ex& e) {
        if (why != nullptr) *why = e.what();
        return false;
    }
}

void Log::CloseFile() {
    LogState& s = State();
    if (s.file) s.file->flush();
    s.file.reset();
    s.filePath.clear();
}

std::filesystem::path Log::FilePath() {
    return State().filePath;
}

void Log::SetCaptureLimit(std::size_t maxLines) {
    // At least one line is kept. Lowering the limit drops nothing yet; the next Write trims the
    // surplus.
    State().limit = maxLines == 0 ? 1 : maxLines;
}

LogCapture::LogCapture() : start(Log::NextIndex()) {}

std::vector<LogLine> LogCapture::Lines() const {
    // Lines trimmed or cleared since the start are gone from the result.
    return Log::Since(start);
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const LogLine& line : Lines())
        if (line.level == level && line.text == text) return true;
    return false;
}

bool LogCapture::ContainsSubstring(LogLevel level, std::string_view part) const {
    for (const LogLine& line : Lines())
        if (line.level == level && line.text.find(part) != std::string::npos) return true;
    return false;
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::size_t n = 0;
    for (const LogLine& line : Lines())
        if (line.level == level) ++n;
    return n;
}

} // namespace platform
