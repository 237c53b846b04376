#pragma once
// The player's progress as a persistent key-value store: integers, floats and texts in one SQLite file.
// Everything is read into memory at open and written back as a whole by Save, in one transaction, so a
// crash or power loss leaves either the previous save or the new one on disk, never a mix.
//
// A damaged file is never deleted: it is moved aside beside the store and the store starts from the
// backup taken the last time the file was verified good at open, or empty when there is none.

#include "platform/core/Result.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace platform {

class PreferenceStore {
public:
    explicit PreferenceStore(std::filesystem::path file); // opens or creates; see damage handling
    ~PreferenceStore();                                   // does NOT save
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
    // Commits every change since the last Save in one transaction. On failure the changes stay in
    // memory (a later Save retries them) and the previous save stays on disk.
    Status Save();
    std::vector<std::string> Keys() const; // sorted; for tests, tools and benchmarks
    const std::filesystem::path& File() const;
    bool RecoveredFromDamage() const; // the file was damaged at open and was moved aside

private:
    using Value = std::variant<int, float, std::string>;
    struct ConnectionCloser {
        void operator()(sqlite3* connection) const;
    };
    using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

    void Open();
    bool StartFromBackup(bool afterDamage);
    void CreateTable();
    void RefreshBackup();
    Status Write();

    std::filesystem::path file;
    std::filesystem::path backupFile;
    std::map<std::string, Value> entries;
    Connection connection;
    bool dirty = false;
    bool recoveredFromDamage = false;
    // Set when writing could destroy data we could not load or move aside; Save then refuses.
    std::string saveBlockedReason;
};

} // namespace platform
