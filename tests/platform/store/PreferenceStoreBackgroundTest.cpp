// Commits on the store thread: in order, the latest values winning, finished before the store
// closes, and a failure reported to the caller's thread by the next save.
#include "platform/store/PreferenceStore.h"

#include "platform/core/Log.h"

#include "StoreTestSupport.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using test::TempDir;

TEST(PreferenceStoreBackground, EverySaveAskedForIsOnDiskOnceTheStoreCloses) {
    TempDir dir;
    const auto file = dir.Path() / "prefs.db";
    {
        PreferenceStore store(file);
        // Saves arriving while one commits are coalesced; the last one asked for must win.
        for (int gold = 1; gold <= 200; ++gold) {
            store.DeleteAll();
            store.SetInt("gold", gold);
            store.SetString("name", "save " + std::to_string(gold));
            ASSERT_TRUE(store.SaveInBackground().Ok());
        }
        store.SetInt("gold", -1); // never asked to be saved: closing does not save it
    }
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetInt("gold"), 200);
    EXPECT_EQ(reopened.GetString("name"), "save 200");
}

TEST(PreferenceStoreBackground, WaitForCommitsLeavesTheValuesReadableByAnotherProcess) {
    TempDir dir;
    const auto file = dir.Path() / "prefs.db";
    PreferenceStore store(file);
    store.SetInt("gold", 5);
    ASSERT_TRUE(store.SaveInBackground().Ok());
    store.SetInt("gold", 6); // changed on the frame after the copy was taken
    store.WaitForCommits();
    PreferenceStore reader(file);
    EXPECT_EQ(reader.GetInt("gold"), 5);
}

TEST(PreferenceStoreBackground, AFailedCommitIsReportedByTheNextSaveAndItsValuesAreNotLost) {
    TempDir dir;
    const auto file = dir.Path() / "prefs.db";
    PreferenceStore store(file);
    store.SetInt("gold", 1);
    ASSERT_TRUE(store.Save().Ok());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("gold", 2);
    EXPECT_TRUE(store.SaveInBackground().Ok()) << "nothing is known yet";
    store.WaitForCommits();
    {
        LogCapture log;
        Status next = store.SaveInBackground();
        ASSERT_FALSE(next.Ok());
        EXPECT_NE(next.ErrorText().find(file.string()), std::string::npos) << next.ErrorText();
        EXPECT_NE(next.ErrorText().find("locked"), std::string::npos) << next.ErrorText();
        EXPECT_TRUE(log.Contains(LogLevel::ERROR, next.ErrorText())) << "logged on this thread";
        store.WaitForCommits();
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Nothing changed since, yet the failed values are still owed to the disk.
    EXPECT_TRUE(store.Save().Ok());
    PreferenceStore reader(file);
    EXPECT_EQ(reader.GetInt("gold"), 2);
}

} // namespace
} // namespace platform
