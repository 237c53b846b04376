// Something other than a store file where the store should be: the backup is used, saves go to the
// fallback beside it, the thing itself is never touched, and once the place is usable again the
// store there takes over the fallback's values.
#include "platform/store/PreferenceStore.h"

#include "platform/core/Log.h"

#include "StoreTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteBytes;

struct OddPlace {
    const char* name;
    const char* reason; // what the error line says
    std::function<void(const fs::path&)> make;
    std::function<bool(const fs::path&)> untouched;
    bool needsNonRoot = false;
};

void PrintTo(const OddPlace& place, std::ostream* out) {
    *out << place.name;
}

class PreferenceStoreOddPlaceTest : public ::testing::TestWithParam<OddPlace> {
protected:
    fs::path StoreFile() const { return dir.Path() / "prefs.db"; }
    fs::path Fallback() const { return dir.Path() / "prefs.db.fallback"; }
    TempDir dir;
};

TEST_P(PreferenceStoreOddPlaceTest, StartsFromTheBackupAndSavesBesideIt) {
    const OddPlace& place = GetParam();
    if (place.needsNonRoot && ::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    {
        PreferenceStore store(StoreFile());
        store.SetInt("gold", 100);
        ASSERT_TRUE(store.Save().Ok());
    }
    { PreferenceStore verified(StoreFile()); } // the open that takes the backup
    fs::remove(StoreFile());
    place.make(StoreFile());

    {
        LogCapture log;
        PreferenceStore store(StoreFile());
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::ERROR, StoreFile().string() + "' cannot be used: "));
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::ERROR, place.reason));
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::ERROR, Fallback().string())) << "says where saves go";
        EXPECT_TRUE(store.UsingFallback());
        EXPECT_EQ(store.File(), Fallback());
        EXPECT_EQ(store.GetInt("gold"), 100) << "the backup";
        store.SetInt("gold", 300);
        ASSERT_TRUE(store.Save().Ok());
        store.SetInt("gold", 400);
        store.SaveInBackground();
    }
    EXPECT_TRUE(place.untouched(StoreFile()));
    {
        PreferenceStore again(StoreFile());
        EXPECT_EQ(again.GetInt("gold"), 400) << "the fallback holds the newest save";
    }

    // The place is cleared: the store there starts from the fallback and retires it on its first save.
    std::error_code ignored;
    ::chmod(StoreFile().c_str(), 0600);
    fs::remove_all(StoreFile(), ignored);
    {
        PreferenceStore store(StoreFile());
        EXPECT_FALSE(store.UsingFallback());
        EXPECT_EQ(store.GetInt("gold"), 400);
        ASSERT_TRUE(store.Save().Ok());
    }
    EXPECT_FALSE(fs::exists(Fallback()));
    PreferenceStore store(StoreFile());
    EXPECT_EQ(store.GetInt("gold"), 400);
}

bool IsDirectory(const fs::path& path) {
    return fs::is_directory(fs::symlink_status(path)) && fs::is_empty(path);
}

INSTANTIATE_TEST_SUITE_P(
    Places, PreferenceStoreOddPlaceTest,
    ::testing::Values(
        OddPlace{"Directory", "it is a directory", [](const fs::path& p) { fs::create_directory(p); },
                 IsDirectory},
        // Opening a FIFO to read waits for a writer: the test would hang here, not fail.
        OddPlace{"Fifo", "it is a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
                 [](const fs::path& p) { return fs::is_fifo(fs::symlink_status(p)); }},
        OddPlace{"DanglingLink", "which does not exist",
                 [](const fs::path& p) { fs::create_symlink(p.parent_path() / "gone" / "prefs.db", p); },
                 [](const fs::path& p) {
                     return fs::is_symlink(fs::symlink_status(p)) && !fs::exists(p.parent_path() / "gone");
                 }},
        OddPlace{"UnreadableFile", "cannot be read and written",
                 [](const fs::path& p) {
                     WriteBytes(p, "the player's own bytes");
                     ::chmod(p.c_str(), 0);
                 },
                 [](const fs::path& p) {
                     ::chmod(p.c_str(), 0600);
                     const bool same = test::ReadBytes(p) == "the player's own bytes";
                     ::chmod(p.c_str(), 0);
                     return same;
                 },
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreferenceStoreOddPlace, NeitherTheFileNorTheFallbackUsableRefusesSavesWithTheReason) {
    TempDir dir;
    fs::create_directory(dir.Path() / "prefs.db");
    fs::create_directory(dir.Path() / "prefs.db.fallback");
    PreferenceStore store(dir.Path() / "prefs.db");
    store.SetInt("gold", 1);
    Status saved = store.Save();
    ASSERT_FALSE(saved.Ok());
    EXPECT_NE(saved.ErrorText().find("neither the store file nor its fallback"), std::string::npos)
        << saved.ErrorText();
    EXPECT_FALSE(store.SaveInBackground().Ok());
}

// The thing in the way replaced by a damaged file: it is moved aside as usual, and the progress
// saved to the fallback meanwhile wins over the older backup.
TEST(PreferenceStoreOddPlace, ADamagedFileInItsPlaceLaterStillStartsFromTheFallback) {
    TempDir dir;
    const fs::path file = dir.Path() / "prefs.db";
    {
        PreferenceStore store(file);
        store.SetInt("gold", 100);
        ASSERT_TRUE(store.Save().Ok());
    }
    { PreferenceStore verified(file); }
    fs::remove(file);
    fs::create_directory(file);
    {
        PreferenceStore store(file);
        store.SetInt("gold", 300);
        ASSERT_TRUE(store.Save().Ok());
    }
    fs::remove(file);
    WriteBytes(file, test::Garbage(3000, 1));
    PreferenceStore store(file);
    EXPECT_TRUE(store.RecoveredFromDamage());
    EXPECT_EQ(store.GetInt("gold"), 300);
}

// A FIFO where the backup should be is passed over without being opened.
TEST(PreferenceStoreOddPlace, AFifoAsTheBackupIsNotOpened) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir.Path() / "prefs.db.bak").c_str(), 0600), 0);
    LogCapture log;
    PreferenceStore store(dir.Path() / "prefs.db");
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::ERROR, "it is a FIFO"));
    store.SetInt("gold", 2);
    EXPECT_TRUE(store.Save().Ok());
}

} // namespace
} // namespace platform
