#include "platform/store/PreferenceStore.h"

#include "platform/core/Log.h"

#include <sqlite3.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace platform {
namespace {

using Value = std::variant<int, float, std::string>;
using Entries = std::map<std::string, Value>;

// Long enough to ride out a tool briefly reading the file, short enough not to stall the game.
constexpr int BUSY_TIMEOUT_MS = 1000;
constexpr std::string_view SQLITE_HEADER{"SQLite format 3\0", 16};
constexpr const char* KIND_INT = "int";
constexpr const char* KIND_FLOAT = "float";
constexpr const char* KIND_TEXT = "text";
// The value column has no declared type on purpose: without column affinity SQLite keeps each value
// in the storage class it was bound with, so a REAL holding -0.0 or 3.0 is not turned into an integer.
constexpr const char* CREATE_TABLE_SQL = "CREATE TABLE IF NOT EXISTS preferences ("
                                         "key TEXT NOT NULL PRIMARY KEY, kind TEXT NOT NULL, value"
                                         ") WITHOUT ROWID";

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

enum class Verdict {
    GOOD,        // a verified store; rows loaded
    EMPTY,       // a database with nothing in it: missing, zero bytes, or killed before its first commit
    DAMAGED,     // not a database, fails the integrity check, or not shaped like a store
    UNAVAILABLE, // could not be read for a reason outside the file (locked, no permission, I/O)
};

struct StoreCheck {
    Verdict verdict = Verdict::UNAVAILABLE;
    std::string reason;
    Entries entries;
    sqlite3* connection = nullptr; // open for GOOD and EMPTY; owned by the caller
};

std::string ErrorOf(sqlite3* connection) {
    return connection ? sqlite3_errmsg(connection) : "out of memory";
}

StoreCheck Failed(int code, std::string reason) {
    // Only SQLite's own verdict on the bytes counts as damage; a lock or an I/O error says nothing about
    // the file, and moving a good store aside for it would throw the newest progress away.
    int primary = code & 0xff;
    StoreCheck result;
    result.verdict =
        primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Verdict::DAMAGED : Verdict::UNAVAILABLE;
    result.reason = std::move(reason);
    return result;
}

StoreCheck Damaged(std::string reason) {
    StoreCheck result;
    result.verdict = Verdict::DAMAGED;
    result.reason = std::move(reason);
    return result;
}

int Configure(sqlite3* connection) {
    sqlite3_busy_timeout(connection, BUSY_TIMEOUT_MS);
    // The rollback journal keeps the store a single file at rest, and FULL makes a commit durable
    // before Save returns.
    int code = sqlite3_exec(connection, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return code;
    return sqlite3_exec(connection, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
}

Statement Prepare(sqlite3* connection, const char* sql, int& code) {
    sqlite3_stmt* raw = nullptr;
    code = sqlite3_prepare_v2(connection, sql, -1, &raw, nullptr);
    return Statement(raw);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    int bytes = sqlite3_column_bytes(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes)) : "";
}

// SQLite reports integrity problems as several lines under a "*** in database main ***" heading; a log
// line keeps the first few problems.
std::string OneLine(const std::string& report) {
    constexpr int MAX_PARTS = 3;
    std::string line;
    int parts = 0;
    std::size_t start = 0;
    while (start <= report.size()) {
        std::size_t end = report.find('\n', start);
        if (end == std::string::npos) end = report.size();
        if (end > start && report.compare(start, 3, "***") != 0) {
            if (parts == MAX_PARTS) return line + "; ...";
            line += (parts++ == 0 ? "" : "; ") + report.substr(start, end - start);
        }
        start = end + 1;
    }
    return line;
}

const char* StorageClassName(int type) {
    switch (type) {
    case SQLITE_INTEGER:
        return "an integer";
    case SQLITE_FLOAT:
        return "a real";
    case SQLITE_TEXT:
        return "a text";
    case SQLITE_BLOB:
        return "a blob";
    default:
        return "null";
    }
}

// Why path cannot hold a store, or empty when it can (a missing path can: it is created). Only the
// file system's view is consulted: nothing here opens the path, so a FIFO cannot block us.
std::string OddPlace(const fs::path& path) {
    std::error_code error;
    const fs::file_status link = fs::symlink_status(path, error);
    if (error && error != std::errc::no_such_file_or_directory)
        return "it cannot be looked at: " + error.message();
    if (!fs::exists(link)) return "";
    const fs::file_status target = fs::status(path, error);
    if (fs::is_symlink(link) && (error || !fs::exists(target))) {
        std::error_code ignored;
        return "it is a link to '" + fs::read_symlink(path, ignored).string() + "', which " +
               (error && error != std::errc::no_such_file_or_directory
                    ? "cannot be followed: " + error.message()
                    : std::string("does not exist"));
    }
    if (error) return "it cannot be looked at: " + error.message();
    if (fs::is_directory(target)) return "it is a directory";
    if (fs::is_fifo(target)) return "it is a FIFO, not a file";
    if (!fs::is_regular_file(target)) return "it is not a regular file";
    if (::access(path.c_str(), R_OK | W_OK) != 0)
        return std::string("it cannot be read and written: ") + std::strerror(errno);
    return "";
}

// SQLite reads a file without its header as "not a database" only after it has looked for a hot
// journal beside it, and it would play that back into the file or discard it. Checking the header
// first keeps both exactly as they were for whoever looks at them later.
bool HasForeignHeader(const fs::path& path, std::string& reason) {
    std::error_code error;
    std::uintmax_t size = fs::file_size(path, error);
    if (error || size == 0) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return false; // unreadable: SQLite will say why
    std::array<char, SQLITE_HEADER.size()> head{};
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    if (in.gcount() == static_cast<std::streamsize>(head.size()) &&
        std::string_view(head.data(), head.size()) == SQLITE_HEADER)
        return false;
    reason = "it does not start with the SQLite database header";
    return true;
}

StoreCheck LoadRows(sqlite3* connection) {
    int code = SQLITE_OK;
    Statement rows = Prepare(connection, "SELECT key, kind, value FROM preferences", code);
    if (code != SQLITE_OK) return Failed(code, "its rows cannot be read: " + ErrorOf(connection));
    StoreCheck result;
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = rows.get();
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT)
            return Damaged(std::string("a row has ") + StorageClassName(sqlite3_column_type(row, 0)) +
                           " key instead of a text");
        std::string key = ColumnText(row, 0);
        std::string kind = ColumnText(row, 1);
        int type = sqlite3_column_type(row, 2);
        auto wrongValue = [&] {
            return Damaged("key '" + key + "' has kind '" + kind + "' but holds " + StorageClassName(type) +
                           " value");
        };
        if (kind == KIND_INT) {
            if (type != SQLITE_INTEGER) return wrongValue();
            sqlite3_int64 value = sqlite3_column_int64(row, 2);
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
                return Damaged("key '" + key + "' holds the integer " + std::to_string(value) +
                               ", which is out of range");
            result.entries.emplace(std::move(key), static_cast<int>(value));
        } else if (kind == KIND_FLOAT) {
            // NULL is how a NaN is kept: SQLite has no NaN and would store NULL for it anyway.
            if (type == SQLITE_NULL)
                result.entries.emplace(std::move(key), std::numeric_limits<float>::quiet_NaN());
            else if (type == SQLITE_FLOAT || type == SQLITE_INTEGER)
                result.entries.emplace(std::move(key), static_cast<float>(sqlite3_column_double(row, 2)));
            else
                return wrongValue();
        } else if (kind == KIND_TEXT) {
            if (type != SQLITE_TEXT) return wrongValue();
            result.entries.emplace(std::move(key), ColumnText(row, 2));
        } else {
            return Damaged("key '" + key + "' has the unknown kind '" + kind + "'");
        }
    }
    if (code != SQLITE_DONE) return Failed(code, "its rows cannot be read: " + ErrorOf(connection));
    result.verdict = Verdict::GOOD;
    return result;
}

StoreCheck CheckShape(sqlite3* connection) {
    int code = SQLITE_OK;
    Statement objects = Prepare(connection, "SELECT count(*) FROM sqlite_schema", code);
    if (code != SQLITE_OK || (code = sqlite3_step(objects.get())) != SQLITE_ROW)
        return Failed(code, "its schema cannot be read: " + ErrorOf(connection));
    if (sqlite3_column_int64(objects.get(), 0) == 0) {
        StoreCheck result;
        result.verdict = Verdict::EMPTY;
        return result;
    }

    Statement table = Prepare(connection, "SELECT type FROM sqlite_schema WHERE name = 'preferences'", code);
    if (code != SQLITE_OK) return Failed(code, "its schema cannot be read: " + ErrorOf(connection));
    code = sqlite3_step(table.get());
    if (code != SQLITE_ROW && code != SQLITE_DONE)
        return Failed(code, "its schema cannot be read: " + ErrorOf(connection));
    if (code == SQLITE_DONE || ColumnText(table.get(), 0) != "table")
        return Damaged("the table has the wrong shape: there is no 'preferences' table");

    Statement columns =
        Prepare(connection, "SELECT name, pk FROM pragma_table_info('preferences') ORDER BY cid", code);
    if (code != SQLITE_OK) return Failed(code, "its schema cannot be read: " + ErrorOf(connection));
    std::string found;
    bool keyIsPrimary = false;
    while ((code = sqlite3_step(columns.get())) == SQLITE_ROW) {
        std::string name = ColumnText(columns.get(), 0);
        if (name == "key" && sqlite3_column_int(columns.get(), 1) == 1) keyIsPrimary = true;
        found += (found.empty() ? "" : ", ") + name;
    }
    if (code != SQLITE_DONE) return Failed(code, "its schema cannot be read: " + ErrorOf(connection));
    if (found != "key, kind, value" || !keyIsPrimary)
        return Damaged("the table has the wrong shape: columns (" + found +
                       ") where (key primary key, kind, value) are expected");
    return LoadRows(connection);
}

// Verifies one file and loads it. The connection opens read-write even for checking, because a hot
// journal left by a kill can only be rolled back by a writer, and that rollback is the recovery.
StoreCheck CheckStore(const fs::path& path, bool mayCreate) {
    std::string reason = OddPlace(path);
    if (!reason.empty()) {
        StoreCheck result;
        result.reason = std::move(reason);
        return result;
    }
    if (HasForeignHeader(path, reason)) return Damaged(reason);

    sqlite3* raw = nullptr;
    int flags = SQLITE_OPEN_READWRITE | (mayCreate ? SQLITE_OPEN_CREATE : 0);
    int code = sqlite3_open_v2(path.string().c_str(), &raw, flags, nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection(raw, sqlite3_close_v2);
    if (code != SQLITE_OK) return Failed(code, "it cannot be opened: " + ErrorOf(raw));
    if ((code = Configure(raw)) != SQLITE_OK)
        return Failed(code, "it cannot be opened as a database: " + ErrorOf(raw));

    Statement check = Prepare(raw, "PRAGMA integrity_check", code);
    if (code != SQLITE_OK) return Failed(code, "the integrity check cannot run: " + ErrorOf(raw));
    code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) return Failed(code, "the integrity check cannot run: " + ErrorOf(raw));
    std::string verdict = ColumnText(check.get(), 0);
    if (verdict != "ok") return Damaged("the integrity check failed: " + OneLine(verdict));
    check.reset();

    StoreCheck result = CheckShape(raw);
    if (result.verdict == Verdict::GOOD || result.verdict == Verdict::EMPTY)
        result.connection = connection.release();
    return result;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
#ifdef _WIN32
    gmtime_s(&parts, &now);
#else
    gmtime_r(&now, &parts);
#endif
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &parts);
    return text;
}

// Named after the file it stands in for, so whoever looks in the folder sees what it is.
fs::path FallbackOf(const fs::path& path) {
    return fs::path(path.string() + ".fallback");
}

fs::path JournalOf(const fs::path& path) {
    return fs::path(path.string() + "-journal");
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// Moves a damaged file (and its journal, so the pair stays usable for whoever looks into it) to a name
// no earlier damage has taken.
Result<fs::path> MoveAside(const fs::path& path) {
    std::string base = path.string() + ".damaged-" + UtcStamp();
    fs::path target = base;
    for (int counter = 2; Exists(target) || Exists(JournalOf(target)); ++counter)
        target = base + "-" + std::to_string(counter);
    std::error_code error;
    fs::rename(path, target, error);
    if (error) return MakeError("it could not be moved to '" + target.string() + "': " + error.message());
    if (Exists(JournalOf(path))) {
        fs::rename(JournalOf(path), JournalOf(target), error);
        // Left in place, the journal would be taken as belonging to the next store written here.
        if (error)
            return MakeError("its journal could not be moved to '" + JournalOf(target).string() +
                             "': " + error.message());
    }
    return target;
}

} // namespace

void PreferenceStore::ConnectionCloser::operator()(sqlite3* connection) const {
    sqlite3_close_v2(connection);
}

PreferenceStore::PreferenceStore(fs::path path)
    : requestedFile(std::move(path)), fallbackFile(FallbackOf(requestedFile)), file(requestedFile) {
    backupFile = requestedFile.string() + ".bak";
    if (requestedFile.has_parent_path()) {
        std::error_code error;
        fs::create_directories(requestedFile.parent_path(), error);
        if (error)
            Log::Error("Could not create the folder '{0}' for the preference store: {1}",
                       requestedFile.parent_path().string(), error.message());
    }
    Open();
    // Started here rather than at the first save, so that no save pays for starting a thread.
    worker = std::thread([this] { CommitLoop(); });
}

PreferenceStore::~PreferenceStore() {
    {
        std::lock_guard lock(commitMutex);
        stopping = true;
    }
    commitWanted.notify_one();
    worker.join();
}

void PreferenceStore::Open() {
    const std::string odd = OddPlace(requestedFile);
    if (odd.empty()) {
        OpenAt(requestedFile);
        return;
    }
    // Whatever is there may be the player's, or another program's: it is left exactly as it is.
    usingFallback = true;
    file = fallbackFile;
    Log::Error("Preference store '{0}' cannot be used: {1}. Saving to '{2}' instead", requestedFile.string(),
               odd, fallbackFile.string());
    if (const std::string fallbackOdd = OddPlace(fallbackFile); !fallbackOdd.empty()) {
        saveBlockedReason = "neither the store file nor its fallback '" + fallbackFile.string() +
                            "' can be used (" + odd + "; " + fallbackOdd + ")";
        Log::Error("Preference store fallback '{0}' cannot be used either: {1}; changes will not be saved",
                   fallbackFile.string(), fallbackOdd);
        StartFromBackup(false);
        return;
    }
    OpenAt(fallbackFile);
}

void PreferenceStore::OpenAt(const fs::path& path) {
    StoreCheck main = CheckStore(path, true);
    switch (main.verdict) {
    case Verdict::GOOD:
        connection.reset(main.connection);
        entries = std::move(main.entries);
        if (!usingFallback && Exists(fallbackFile))
            Log::Warning("Preference store '{0}' is in use again; its old fallback '{1}' is left as it is",
                         file.string(), fallbackFile.string());
        RefreshBackup();
        return;

    case Verdict::EMPTY:
        connection.reset(main.connection);
        // Saves went to the fallback while this place was unusable: those are the newest values.
        if (!usingFallback && StartFromFallback()) return;
        // A store that vanished while a backup exists is most likely one that was moved aside for
        // damage and not saved again before the game closed; starting empty would also overwrite
        // the backup with nothing at the next open.
        if (Exists(backupFile)) {
            if (StartFromBackup(false)) {
                dirty = true;
                return;
            }
            CreateTable();
            if (!Exists(backupFile)) RefreshBackup();
            return;
        }
        CreateTable();
        RefreshBackup();
        return;

    case Verdict::UNAVAILABLE:
        saveBlockedReason = "the store could not be read at open (" + main.reason + ")";
        Log::Error("Preference store '{0}' cannot be read: {1}. Starting without its values; changes will "
                   "not be saved over it",
                   file.string(), main.reason);
        return;

    case Verdict::DAMAGED:
        break;
    }

    recoveredFromDamage = true;
    dirty = true;
    Result<fs::path> moved = MoveAside(file);
    if (moved.Ok()) {
        Log::Error("Preference store '{0}' is damaged ({1}); moved it to '{2}'", file.string(), main.reason,
                   moved.Value().string());
    } else {
        saveBlockedReason = "the damaged store could not be moved aside (" + moved.ErrorText() + ")";
        Log::Error("Preference store '{0}' is damaged ({1}) and {2}; changes will not be saved over it",
                   file.string(), main.reason, moved.ErrorText());
    }
    // Saves that went beside an unusable file are newer than any backup.
    if (!usingFallback && StartFromFallback()) return;
    StartFromBackup(true);
}

bool PreferenceStore::StartFromFallback() {
    if (!Exists(fallbackFile) || !OddPlace(fallbackFile).empty()) return false;
    StoreCheck fallback = CheckStore(fallbackFile, false);
    Connection fallbackConnection(fallback.connection);
    if (fallback.verdict != Verdict::GOOD) return false;
    entries = std::move(fallback.entries);
    dirty = true;
    retireFallback = true;
    if (connection) CreateTable();
    Log::Warning("Preference store '{0}' is usable again; starting from its fallback '{1}' ({2} keys), which "
                 "the next save replaces",
                 file.string(), fallbackFile.string(), entries.size());
    return true;
}

bool PreferenceStore::StartFromBackup(bool afterDamage) {
    if (!Exists(backupFile)) {
        Log::Warning("Preference store '{0}' starts empty: there is no backup", file.string());
        return false;
    }
    StoreCheck backup = CheckStore(backupFile, false);
    Connection backupConnection(backup.connection);
    if (backup.verdict == Verdict::GOOD) {
        entries = std::move(backup.entries);
        Log::Warning("Preference store '{0}' {1}; starting from its backup '{2}' ({3} keys)", file.string(),
                     afterDamage ? "was damaged" : "is missing or empty", backupFile.string(),
                     entries.size());
        return true;
    }
    if (backup.verdict == Verdict::DAMAGED) {
        Result<fs::path> moved = MoveAside(backupFile);
        if (moved.Ok())
            Log::Error("Preference store backup '{0}' is damaged ({1}); moved it to '{2}'",
                       backupFile.string(), backup.reason, moved.Value().string());
        else
            Log::Error("Preference store backup '{0}' is damaged ({1}) and {2}", backupFile.string(),
                       backup.reason, moved.ErrorText());
    } else {
        Log::Error("Preference store backup '{0}' cannot be used: {1}", backupFile.string(),
                   backup.reason.empty() ? "it holds no store" : backup.reason);
    }
    Log::Warning("Preference store '{0}' starts empty: its backup is not usable", file.string());
    return false;
}

void PreferenceStore::CreateTable() {
    // A new store gets its table at once, so the file is a complete store from the first run and
    // can be backed up.
    if (sqlite3_exec(connection.get(), CREATE_TABLE_SQL, nullptr, nullptr, nullptr) != SQLITE_OK)
        Log::Warning("Could not create the table in preference store '{0}': {1}; Save will try again",
                     file.string(), ErrorOf(connection.get()));
}

// Copies the store just verified good to the backup. The copy is built under a scratch name and then
// renamed over the old backup, so a kill midway never leaves a half-written backup, and a backup that
// has gone bad since is simply replaced.
void PreferenceStore::RefreshBackup() {
    fs::path scratch = backupFile.string() + ".tmp";
    std::error_code error;
    fs::remove(scratch, error);
    fs::remove(JournalOf(scratch), error);

    std::string failure;
    sqlite3* raw = nullptr;
    int code =
        sqlite3_open_v2(scratch.string().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection target(raw);
    if (code == SQLITE_OK) {
        // The scratch file is thrown away after a crash, so it needs no journal; FULL still syncs it.
        sqlite3_exec(raw, "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr);
        sqlite3_exec(raw, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        sqlite3_backup* copy = sqlite3_backup_init(raw, "main", connection.get(), "main");
        if (!copy) {
            failure = ErrorOf(raw);
        } else {
            code = sqlite3_backup_step(copy, -1);
            int finished = sqlite3_backup_finish(copy);
            if (code != SQLITE_DONE || finished != SQLITE_OK) failure = ErrorOf(raw);
        }
    } else {
        failure = ErrorOf(raw);
    }
    target.reset();
    if (failure.empty()) {
        fs::rename(scratch, backupFile, error);
        if (error) failure = error.message();
    }
    if (!failure.empty()) {
        fs::remove(scratch, error);
        Log::Warning("Could not back up preference store '{0}' to '{1}': {2}", file.string(),
                     backupFile.string(), failure);
    }
}

std::uint64_t PreferenceStore::Enqueue(Status& refused) {
    if (!saveBlockedReason.empty()) {
        std::string text = "Could not save preference store '" + file.string() + "': " + saveBlockedReason;
        Log::Error("{0}", text);
        refused = MakeError(text);
        return 0;
    }
    std::uint64_t number = 0;
    {
        std::lock_guard lock(commitMutex);
        // Assigning over the previous copy reuses its strings, so a save in steady play hardly
        // allocates.
        waiting.assign(entries.begin(), entries.end());
        hasWaiting = true;
        number = ++asked;
    }
    commitWanted.notify_one();
    dirty = false;
    return number;
}

std::string PreferenceStore::TakeFailure() {
    std::string taken;
    {
        std::lock_guard lock(commitMutex);
        taken.swap(failure);
    }
    // The failed commit's values are in memory still; the next save has to carry them.
    if (!taken.empty()) dirty = true;
    return taken;
}

Status PreferenceStore::SaveInBackground() {
    std::string earlier = TakeFailure();
    if (!earlier.empty()) Log::Error("{0}", earlier);
    Status refused;
    if (dirty) Enqueue(refused);
    if (!refused.Ok()) return refused;
    if (!earlier.empty()) return MakeError(earlier);
    return {};
}

Status PreferenceStore::Save() {
    // A background commit still running goes first; should it fail, its values are committed again
    // here with everything since.
    WaitForCommits();
    if (std::string earlier = TakeFailure(); !earlier.empty()) Log::Error("{0}", earlier);
    if (!dirty) return {};
    if (!saveBlockedReason.empty()) {
        std::string text = "Could not save preference store '" + file.string() + "': " + saveBlockedReason;
        Log::Error("{0}", text);
        return MakeError(text);
    }
    // The store thread is idle and only this thread wakes it, so the commit runs right here: a
    // caller that waits anyway should not also wait for another thread to be scheduled.
    committing.assign(entries.begin(), entries.end());
    Status written = Commit(committing);
    if (!written.Ok()) {
        std::string text = "Could not save preference store '" + file.string() + "': " + written.ErrorText();
        Log::Error("{0}", text);
        return MakeError(text);
    }
    dirty = false;
    return {};
}

void PreferenceStore::WaitForCommits() {
    std::unique_lock lock(commitMutex);
    commitFinished.wait(lock, [this] { return finished == asked; });
}

void PreferenceStore::CommitLoop() {
    std::unique_lock lock(commitMutex);
    while (true) {
        commitWanted.wait(lock, [this] { return hasWaiting || stopping; });
        if (!hasWaiting) return; // stopping, with every commit asked for done
        committing.swap(waiting);
        hasWaiting = false;
        const std::uint64_t number = asked;
        lock.unlock();
        Status written = Commit(committing);
        lock.lock();
        finished = number;
        if (!written.Ok())
            failure = "Could not save preference store '" + file.string() + "': " + written.ErrorText();
        else
            failure.clear(); // a later commit holds every value the failed one had
        commitFinished.notify_all();
    }
}

Status PreferenceStore::Commit(const Snapshot& rows) {
    Status written = Write(rows);
    if (written.Ok() && retireFallback) {
        retireFallback = false;
        std::error_code ignored;
        fs::remove(fallbackFile, ignored);
        fs::remove(JournalOf(fallbackFile), ignored);
    }
    return written;
}

Status PreferenceStore::Write(const Snapshot& rows) {
    if (!connection) {
        // After damage the old file was moved aside; this creates the fresh one.
        sqlite3* raw = nullptr;
        int code =
            sqlite3_open_v2(file.string().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        connection.reset(raw);
        if (code != SQLITE_OK || Configure(raw) != SQLITE_OK) {
            std::string message = ErrorOf(raw);
            connection.reset();
            return MakeError(message);
        }
    }
    sqlite3* db = connection.get();
    auto fail = [db] {
        std::string message = ErrorOf(db);
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return Status(MakeError(message));
    };

    // IMMEDIATE takes the write lock up front, so a busy file fails here and not halfway through.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    if (sqlite3_exec(db, CREATE_TABLE_SQL, nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    if (sqlite3_exec(db, "DELETE FROM preferences", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();

    int code = SQLITE_OK;
    Statement insert = Prepare(db, "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)", code);
    if (code != SQLITE_OK) return fail();
    sqlite3_stmt* row = insert.get();
    for (const auto& [key, value] : rows) {
        sqlite3_bind_text(row, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const int* number = std::get_if<int>(&value)) {
            sqlite3_bind_text(row, 2, KIND_INT, -1, SQLITE_STATIC);
            sqlite3_bind_int64(row, 3, *number);
        } else if (const float* real = std::get_if<float>(&value)) {
            sqlite3_bind_text(row, 2, KIND_FLOAT, -1, SQLITE_STATIC);
            if (std::isnan(*real))
                sqlite3_bind_null(row, 3);
            else
                sqlite3_bind_double(row, 3, static_cast<double>(*real)); // widening is exact
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text(row, 2, KIND_TEXT, -1, SQLITE_STATIC);
            sqlite3_bind_text(row, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        if (sqlite3_step(row) != SQLITE_DONE) return fail();
        sqlite3_reset(row);
    }
    insert.reset();
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    return {};
}

namespace {
template <typename T> const T* Find(const Entries& entries, const std::string& key) {
    auto found = entries.find(key);
    return found == entries.end() ? nullptr : std::get_if<T>(&found->second);
}
} // namespace

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    const int* value = Find<int>(entries, key);
    return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    const float* value = Find<float>(entries, key);
    return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const std::string* value = Find<std::string>(entries, key);
    return value ? *value : defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    entries.insert_or_assign(key, value);
    dirty = true;
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    entries.insert_or_assign(key, value);
    dirty = true;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    entries.insert_or_assign(key, value);
    dirty = true;
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return entries.count(key) != 0;
}

void PreferenceStore::DeleteKey(const std::string& key) {
    if (entries.erase(key) != 0) dirty = true;
}

void PreferenceStore::DeleteAll() {
    if (entries.empty()) return;
    entries.clear();
    dirty = true;
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    for (const auto& entry : entries)
        keys.push_back(entry.first);
    return keys;
}

const fs::path& PreferenceStore::File() const {
    return file;
}

bool PreferenceStore::RecoveredFromDamage() const {
    return recoveredFromDamage;
}

bool PreferenceStore::UsingFallback() const {
    return usingFallback;
}

} // namespace platform
