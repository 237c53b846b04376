// Kills a process that saves in a loop at random moments and checks that what is on disk is always
// one whole save: the previous one or the new one, never a mix, and never a damaged file.

#include "platform/store/PreferenceStore.h"

#include "platform/core/Log.h"

#include "StoreTestSupport.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

constexpr int KEYS_PER_TYPE = 67;
constexpr int ROUNDS = 100;
constexpr int MAX_KILL_DELAY_US = 20000;
constexpr unsigned SEED = 20240611;
// Only for a saver whose parent died without killing it.
constexpr auto SAVER_LIFETIME = std::chrono::seconds(5);

int IntValue(int generation, int i) {
    return generation * 1000 + i;
}
float FloatValue(int generation, int i) {
    return static_cast<float>(generation) + static_cast<float>(i) / 64.0f;
}
std::string TextValue(int generation, int i) {
    return fmt::format("generation {} item {} \xE2\x98\xA0", generation, i);
}
std::string Key(char type, int i) {
    return fmt::format("{}_{:03}", type, i);
}

std::vector<std::string> SortedKeysOfAGeneration() {
    std::vector<std::string> keys{"generation"};
    for (char type : {'f', 'i', 't'})
        for (int i = 0; i < KEYS_PER_TYPE; ++i)
            keys.push_back(Key(type, i));
    std::sort(keys.begin(), keys.end());
    return keys;
}

void WriteGeneration(PreferenceStore& store, int generation) {
    for (int i = 0; i < KEYS_PER_TYPE; ++i) {
        store.SetInt(Key('i', i), IntValue(generation, i));
        store.SetFloat(Key('f', i), FloatValue(generation, i));
        store.SetString(Key('t', i), TextValue(generation, i));
    }
    store.SetInt("generation", generation);
}

// The child: resumes from what is on disk and saves generation after generation until killed. It
// touches nothing of the test framework and leaves through _exit only.
[[noreturn]] void RunSaver(const fs::path& file, int readyPipe) {
    int code = 4; // outlived its parent's kill
    try {
        PreferenceStore store(file);
        char ready = 1;
        if (write(readyPipe, &ready, 1) != 1) _exit(5);
        auto stopAt = std::chrono::steady_clock::now() + SAVER_LIFETIME;
        bool announced = false;
        for (int generation = store.GetInt("generation") + 1; std::chrono::steady_clock::now() < stopAt;
             ++generation) {
            WriteGeneration(store, generation);
            // Every other generation goes through the store thread, so kills land in its commits too.
            const bool background = generation % 2 == 0;
            if (!(background ? store.SaveInBackground() : store.Save()).Ok()) {
                code = 3;
                break;
            }
            // The first save that is surely on disk is announced, so the parent can kill after it.
            if (!background && !announced) {
                char saved = 2;
                if (write(readyPipe, &saved, 1) != 1) _exit(5);
                announced = true;
            }
        }
    } catch (...) {
        code = 6;
    }
    _exit(code);
}

// Waits up to 10 s for the saver's next announcement on the pipe.
bool AwaitByte(int fd) {
    pollfd wait{fd, POLLIN, 0};
    char byte = 0;
    return poll(&wait, 1, 10000) == 1 && read(fd, &byte, 1) == 1;
}

// Returns "" when the store holds exactly one whole generation (or nothing at all), else what is wrong.
std::string CheckOneGeneration(const PreferenceStore& store, int& generation) {
    generation = store.GetInt("generation", 0);
    std::vector<std::string> keys = store.Keys();
    if (!store.HasKey("generation"))
        return keys.empty() ? "" : fmt::format("{} keys but no generation", keys.size());
    const std::vector<std::string> expected = SortedKeysOfAGeneration();
    if (keys != expected) return fmt::format("{} keys where {} are expected", keys.size(), expected.size());
    for (int i = 0; i < KEYS_PER_TYPE; ++i) {
        if (store.GetInt(Key('i', i), -1) != IntValue(generation, i) ||
            store.GetFloat(Key('f', i), -1.0f) != FloatValue(generation, i) ||
            store.GetString(Key('t', i)) != TextValue(generation, i))
            return fmt::format("item {} is not from generation {}", i, generation);
    }
    return "";
}

// Reads the file without the store, so a fault in the store's own reading cannot hide one in its writing.
void CheckRawFile(const fs::path& file, int generation) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    auto single = [db](const std::string& sql) -> std::string {
        sqlite3_stmt* statement = nullptr;
        std::string value;
        int code = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
        if (code == SQLITE_OK) code = sqlite3_step(statement);
        if (code == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        else
            value = "(" + std::string(sqlite3_errmsg(db)) + ")";
        sqlite3_finalize(statement);
        return value;
    };
    EXPECT_EQ(single("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(single("SELECT count(*) FROM preferences"),
              std::to_string(generation == 0 ? 0 : 3 * KEYS_PER_TYPE + 1));
    if (generation != 0) {
        EXPECT_EQ(single("SELECT value FROM preferences WHERE key = 'generation'"),
                  std::to_string(generation));
    }
    sqlite3_close(db);
}

TEST(PreferenceStoreCrashTest, KillAtAnyMomentLeavesOneWholeSave) {
    TempDir dir;
    const fs::path file = dir.Path() / "prefs.db";
    const fs::path journal = file.string() + "-journal";
    std::mt19937 random(SEED);
    std::uniform_int_distribution<int> delay(0, MAX_KILL_DELAY_US);
    int lastGeneration = 0;
    int roundsThatAdvanced = 0;
    int roundsWithHotJournal = 0;

    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE(fmt::format("round {} (seed {})", round, SEED));
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            RunSaver(file, ready[1]);
        }
        close(ready[1]);
        // Most kills land in the save loop; the others may also hit the child's own open, which rolls
        // back the previous child's journal and refreshes the backup. A quarter of the kills wait for
        // a committed save first, so that saves that complete are tested however busy the machine is.
        const int mode = static_cast<int>(random() % 4);
        if (mode != 0) {
            EXPECT_TRUE(AwaitByte(ready[0])) << "the saver never opened its store";
        }
        if (mode == 1) {
            EXPECT_TRUE(AwaitByte(ready[0])) << "the saver never completed a save";
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(ready[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saver stopped by itself with code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

        const std::string leftJournal = test::ReadBytes(journal);
        if (!leftJournal.empty() && leftJournal[0] != '\0') ++roundsWithHotJournal;
        int generation = 0;
        {
            // Opening rolls back a hot journal left by the kill: the recovery the game goes through.
            LogCapture log;
            PreferenceStore store(file);
            EXPECT_FALSE(store.RecoveredFromDamage());
            EXPECT_EQ(log.Count(LogLevel::ERROR), 0u);
            ASSERT_EQ(CheckOneGeneration(store, generation), "");
        }
        CheckRawFile(file, generation);
        EXPECT_GE(generation, lastGeneration) << "a committed save was lost";
        if (generation > lastGeneration) ++roundsThatAdvanced;
        lastGeneration = generation;
    }
    // Without saves that complete, the rounds above would prove nothing: the quarter of rounds that
    // wait for a committed save make sure there are some.
    EXPECT_GT(roundsThatAdvanced, ROUNDS / 10) << "last generation " << lastGeneration;
    EXPECT_GT(roundsWithHotJournal, 0) << "no kill landed inside a transaction, so rollback went untested";
}

} // namespace
} // namespace platform
