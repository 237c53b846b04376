#pragma once
// The player's progress as a persistent key-value store: integers, floats and texts in one SQLite file.
// Everything is read into memory at open and written back as a whole by Save, in one transaction, so a
// crash or power loss leaves either the previous save or the new one on disk, never a mix.
//
// A damaged file is never deleted: it is moved aside beside the store and the store starts from the
// backup taken the last time the file was verified good at open, or empty when there is none.
//
// Where the store file should be but something else is (a folder, a FIFO, a dangling link, a file we
// may not read or write) the store keeps that thing untouched, starts from the backup and saves
// beside it (the fallback file) until the place is usable again; the next open there carries the
// fallback's values over. Such places are recognised without opening them, so a FIFO never blocks.
//
// Commits can run on a store thread (SaveInBackground), so that a slow disk never holds up a frame:
// the values are copied at the call, committed in call order, and a save that arrives while another
// commits replaces any that is still waiting (each holds every value, so nothing is lost).

#include "platform/core/Result.h"

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;

namespace platform {

class PreferenceStore {
public:
    explicit PreferenceStore(std::filesystem::path file); // opens or creates; see damage handling
    // Does NOT save, but finishes the commits already asked for, so quitting never cuts one off.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A value stored under another type reads as the default, as a missing key does.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    // Setting a key replaces its value and its type.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Commits every change since the last Save in one transaction, after any background commit
    // still running, and returns when it is on disk. On failure the changes stay in memory (a
    // later Save retries them) and the previous save stays on disk.
    Status Save();
    // Copies the values now and commits them on the store thread. The status is that of what can
    // be known now: a store that refuses saves, or the failure of an earlier background commit
    // (also logged here, on the caller's thread; its values are committed again with these).
    Status SaveInBackground();
    // Waits until every commit asked for is on disk (or has failed).
    void WaitForCommits();
    std::vector<std::string> Keys() const;     // sorted; for tests, tools and benchmarks
    const std::filesystem::path& File() const; // where saves go: the store file or its fallback
    bool RecoveredFromDamage() const;          // the file was damaged at open and was moved aside
    bool UsingFallback() const;                // the store file's place is unusable; see above

private:
    using Value = std::variant<int, float, std::string>;
    using Snapshot = std::vector<std::pair<std::string, Value>>;
    struct ConnectionCloser {
        void operator()(sqlite3* connection) const;
    };
    using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

    void Open();
    void OpenAt(const std::filesystem::path& path);
    bool StartFromFallback();
    bool StartFromBackup(bool afterDamage);
    void CreateTable();
    void RefreshBackup();
    // Hands the values to the store thread; returns the number of that commit, or 0 when refused.
    std::uint64_t Enqueue(Status& refused);
    std::string TakeFailure();
    void CommitLoop();
    // Writes rows in one transaction, on whichever thread holds the commit; see Save.
    Status Commit(const Snapshot& rows);
    Status Write(const Snapshot& rows);

    std::filesystem::path requestedFile; // where the store should be
    std::filesystem::path fallbackFile;
    std::filesystem::path file; // where it is read from and saved to
    std::filesystem::path backupFile;
    std::map<std::string, Value> entries;
    Connection connection; // used by the store thread once it runs
    bool dirty = false;
    bool recoveredFromDamage = false;
    bool usingFallback = false;
    // The values came from the fallback into a usable store file: the first commit there retires it.
    bool retireFallback = false;
    // Set when writing could destroy data we could not load or move aside; Save then refuses.
    std::string saveBlockedReason;

    // Shared with the store thread, under commitMutex.
    std::mutex commitMutex;
    std::condition_variable commitWanted;
    std::condition_variable commitFinished;
    Snapshot waiting;    // the latest values asked for and not yet taken by the thread
    Snapshot committing; // owned by whichever thread commits: the store thread, or Save while it idles
    bool hasWaiting = false;
    bool stopping = false;
    std::uint64_t asked = 0;    // number of the latest commit asked for
    std::uint64_t finished = 0; // number of the latest commit finished, well or not
    std::string failure;        // of a finished commit, not yet reported
    std::thread worker;
};

} // namespace platform
