/*
 * Gives the store files that are garbage, cut short, of the wrong shape or locked, and checks what
 * opening them leaves in memory, on disk and in the error log. Damage has to move the file aside
 * byte for byte and make the store start from its backup, or empty when no usable backup exists; a
 * lock has to leave the file where it is. The opens under test sit in inner scopes, so that store
 * is closed before another one reads what it left behind.
 */
#include "platform/store/PreferenceStore.h"

#include "platform/core/Log.h"

#include "StoreTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;
using test::ExecSql;
using test::FilesStartingWith;
using test::Garbage;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// At 100 characters each, the fillers take over 8000 bytes, more than a 4096-byte page holds. With
// "gold" and "name" a whole store has 82 keys.
constexpr int FILLER_KEYS = 80;

// GoogleTest builds a new fixture object for each test, so no test sees the files of another.
class PreferenceStoreDamageTest : public ::testing::Test {
protected:
    fs::path StoreFile() const { return dir.Path() / "prefs.db"; }
    fs::path BackupFile() const { return dir.Path() / "prefs.db.bak"; }
    // The moved-aside files themselves; their journals are checked separately.
    std::vector<fs::path> MovedAside(const std::string& prefix) const {
        std::vector<fs::path> files = FilesStartingWith(dir.Path(), prefix);
        std::erase_if(files, [](const fs::path& file) { return file.string().ends_with("-journal"); });
        return files;
    }
    TempDir dir;
};

// True when one error line holds every part: the file, where it went and why.
bool ErrorLineWith(const LogCapture& log, std::initializer_list<std::string> parts) {
    for (const LogLine& line : log.Lines()) {
        if (line.level != LogLevel::ERROR) continue;
        // All parts must be in the same line; spread over two error lines they do not count. An
        // empty part is found in any text, so passing "" puts no condition on the line.
        if (std::all_of(parts.begin(), parts.end(),
                        [&](const std::string& part) { return line.text.find(part) != std::string::npos; }))
            return true;
    }
    return false;
}

// Leaves gold=100 in the backup (taken when the second store opened) and gold=200 only in the main
// file, so a test can tell which one the store started from. The fillers spread the table over
// several pages.
void MakeStoreWithBackup(const fs::path& file) {
    {
        PreferenceStore store(file);
        store.SetInt("gold", 100);
        store.SetString("name", "Anne");
        for (int i = 0; i < FILLER_KEYS; ++i)
            store.SetString("filler " + std::to_string(i), std::string(100, 'x'));
        ASSERT_TRUE(store.Save().Ok());
    }
    // The first store has closed, so this open finds a complete saved file to back up. The save
    // below then changes the main file and leaves the backup one save behind.
    PreferenceStore store(file);
    store.SetInt("gold", 200);
    ASSERT_TRUE(store.Save().Ok());
}

// Overwrites one page of a real database, the way a bad sector or a torn copy would.
void CorruptPage(const fs::path& file, int page) {
    std::string bytes = ReadBytes(file);
    ASSERT_GE(bytes.size(), 100u);
    // SQLite keeps the page size in header bytes 16 and 17, high byte first: 0x10 0x00 gives 4096.
    // The casts stop a byte of 0x80 or more from turning negative where char is signed.
    std::size_t pageSize =
        (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    // 65536 does not fit in two bytes, so the file format writes it as 1.
    if (pageSize == 1) pageSize = 65536;
    // One page more than the damaged one is required: for page 2 of 4096 bytes the file must have
    // at least 12288 bytes.
    ASSERT_GE(bytes.size(), pageSize * (page + 1)) << "too few pages to damage one in the middle";
    std::string garbage = Garbage(pageSize, static_cast<unsigned>(page));
    // Pages count from 1, so page 2 of 4096 bytes covers offsets 4096 to 8191. The length stays
    // the same and the header in page 1 stays intact, so neither gives the damage away.
    bytes.replace(pageSize * (page - 1), pageSize, garbage);
    WriteBytes(file, bytes);
}

// One way to damage a store. The lambdas given for make capture nothing, which lets them convert
// to a plain function pointer.
struct DamageCase {
    const char* name;
    void (*make)(const fs::path& file);
    const char* reason; // part of the logged reason; nullptr where SQLite's wording decides it
    bool withJournal = false;
};

// The value column has no declared type, so SQLite stores whatever it is given. That lets the
// cases below put in rows that are valid for SQLite but break the store's own rules on kinds and
// ranges.
const char* const STORE_TABLE =
    "CREATE TABLE preferences (key TEXT NOT NULL PRIMARY KEY, kind TEXT NOT NULL, value) "
    "WITHOUT ROWID;";

// None of these cases has a backup to fall back on, so each one must end in an empty store.
TEST_F(PreferenceStoreDamageTest, DamagedFileIsMovedAsideWithItsBytesAndTheStoreStartsEmpty) {
    const std::vector<DamageCase> cases = {
        {"garbage bytes", [](const fs::path& file) { WriteBytes(file, Garbage(5000, 1)); },
         "does not start with the SQLite database header"},
        {"garbage with a journal beside it", [](const fs::path& file) { WriteBytes(file, Garbage(3000, 2)); },
         "does not start with the SQLite database header", true},
        {"store cut short",
         [](const fs::path& file) {
             MakeStoreWithBackup(file);
             // Without this the store would start from the backup instead of empty.
             fs::remove(file.string() + ".bak");
             fs::resize_file(file, fs::file_size(file) / 2);
         },
         nullptr},
        {"wrong columns",
         [](const fs::path& file) {
             ExecSql(file, "CREATE TABLE preferences (key TEXT PRIMARY KEY, value); "
                           "INSERT INTO preferences VALUES ('gold', 5);");
         },
         "wrong shape: columns (key, value)"},
        {"another program's database",
         [](const fs::path& file) { ExecSql(file, "CREATE TABLE ships (name);"); },
         "there is no 'preferences' table"},
        {"value of another type",
         [](const fs::path& file) {
             ExecSql(file,
                     (std::string(STORE_TABLE) + "INSERT INTO preferences VALUES ('gold', 'int', 'lots');")
                         .c_str());
         },
         "key 'gold' has kind 'int' but holds a text value"},
        {"unknown kind",
         [](const fs::path& file) {
             ExecSql(
                 file,
                 (std::string(STORE_TABLE) + "INSERT INTO preferences VALUES ('sound', 'bool', 1);").c_str());
         },
         "unknown kind 'bool'"},
        {"integer out of range",
         [](const fs::path& file) {
             // 4294967296 is 2^32: SQLite holds it as a 64-bit integer, but it does not fit a
             // 32-bit int.
             ExecSql(file, (std::string(STORE_TABLE) +
                            "INSERT INTO preferences VALUES ('gold', 'int', 4294967296);")
                               .c_str());
         },
         "out of range"},
    };
    for (const DamageCase& damage : cases) {
        SCOPED_TRACE(damage.name);
        // A directory for each case, because the check below expects exactly one moved file.
        TempDir caseDir;
        const fs::path file = caseDir.Path() / "prefs.db";
        const fs::path journal = file.string() + "-journal";
        damage.make(file);
        if (damage.withJournal) WriteBytes(journal, Garbage(700, 3));
        // Read before the store opens, since opening moves the file away.
        const std::string original = ReadBytes(file);
        const std::string originalJournal = ReadBytes(journal);

        // Must exist before the store does: the damage is found and logged while the store is
        // being constructed.
        LogCapture log;
        {
            PreferenceStore store(file);
            EXPECT_TRUE(store.RecoveredFromDamage());
            EXPECT_TRUE(store.Keys().empty());
            std::vector<fs::path> moved = FilesStartingWith(caseDir.Path(), "prefs.db.damaged-");
            std::erase_if(moved, [](const fs::path& path) { return path.string().ends_with("-journal"); });
            ASSERT_EQ(moved.size(), 1u);
            EXPECT_EQ(ReadBytes(moved[0]), original);
            EXPECT_TRUE(
                ErrorLineWith(log, {file.string(), moved[0].string(), damage.reason ? damage.reason : ""}))
                << "no error line names the file, where it went and why";
            // The journal has to leave with its database. Left behind, it would sit beside the
            // fresh file under the name SQLite looks for when it rolls back.
            if (damage.withJournal) {
                EXPECT_EQ(ReadBytes(moved[0].string() + "-journal"), originalJournal);
                EXPECT_FALSE(fs::exists(journal));
            }
            store.SetInt("gold", 9);
            ASSERT_TRUE(store.Save().Ok());
        }
        // The save after damage wrote a fresh store that opens clean.
        PreferenceStore reopened(file);
        EXPECT_FALSE(reopened.RecoveredFromDamage());
        EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"gold"}));
        EXPECT_EQ(reopened.GetInt("gold"), 9);
    }
}

TEST_F(PreferenceStoreDamageTest, CorruptPageFallsBackToTheBackupVerifiedAtTheLastOpen) {
    MakeStoreWithBackup(StoreFile());
    CorruptPage(StoreFile(), 2);
    const std::string original = ReadBytes(StoreFile());

    LogCapture log;
    {
        PreferenceStore store(StoreFile());
        EXPECT_TRUE(store.RecoveredFromDamage());
        // 100 can only come from the backup, as the main file held 200.
        EXPECT_EQ(store.GetInt("gold"), 100);
        EXPECT_EQ(store.GetString("name"), "Anne");
        EXPECT_EQ(store.Keys().size(), FILLER_KEYS + 2u);
        std::vector<fs::path> moved = MovedAside("prefs.db.damaged-");
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(ReadBytes(moved[0]), original);
        EXPECT_TRUE(ErrorLineWith(log, {StoreFile().string(), moved[0].string()}));
        // Nothing changed since open, yet the recovered values still have to reach a fresh file.
        ASSERT_TRUE(store.Save().Ok());
    }
    PreferenceStore reopened(StoreFile());
    EXPECT_FALSE(reopened.RecoveredFromDamage());
    EXPECT_EQ(reopened.GetInt("gold"), 100);
    EXPECT_EQ(reopened.Keys().size(), FILLER_KEYS + 2u);
}

TEST_F(PreferenceStoreDamageTest, DamagedBackupIsMovedAsideTooAndTheStoreStartsEmpty) {
    MakeStoreWithBackup(StoreFile());
    // The two files fail differently: the main one has no valid header, while the backup keeps its
    // header and is broken further in.
    WriteBytes(StoreFile(), Garbage(4096, 4));
    CorruptPage(BackupFile(), 2);
    const std::string mainBytes = ReadBytes(StoreFile());
    const std::string backupBytes = ReadBytes(BackupFile());

    LogCapture log;
    {
        PreferenceStore store(StoreFile());
        EXPECT_TRUE(store.RecoveredFromDamage());
        EXPECT_TRUE(store.Keys().empty());
        std::vector<fs::path> movedMain = MovedAside("prefs.db.damaged-");
        std::vector<fs::path> movedBackup = MovedAside("prefs.db.bak.damaged-");
        ASSERT_EQ(movedMain.size(), 1u);
        ASSERT_EQ(movedBackup.size(), 1u);
        EXPECT_EQ(ReadBytes(movedMain[0]), mainBytes);
        EXPECT_EQ(ReadBytes(movedBackup[0]), backupBytes);
        EXPECT_TRUE(ErrorLineWith(log, {movedMain[0].string()}));
        // The backup's path begins with the main file's path, so a search for the main path would
        // match this line too. The moved names tell the two apart.
        EXPECT_TRUE(ErrorLineWith(log, {BackupFile().string(), movedBackup[0].string()}));
        store.SetInt("gold", 1);
        ASSERT_TRUE(store.Save().Ok());
    }
    PreferenceStore reopened(StoreFile());
    EXPECT_FALSE(reopened.RecoveredFromDamage());
    EXPECT_EQ(reopened.GetInt("gold"), 1);
}

TEST_F(PreferenceStoreDamageTest, ValuesRecoveredFromTheBackupSurviveClosingWithoutSave) {
    MakeStoreWithBackup(StoreFile());
    CorruptPage(StoreFile(), 2);
    {
        // Closed without a save, so the opens below depend on what the recovery itself left on
        // disk.
        PreferenceStore store(StoreFile());
        ASSERT_TRUE(store.RecoveredFromDamage());
    }
    // Twice: the first of these opens must not have replaced the backup with an empty store.
    for (int open = 0; open < 2; ++open) {
        PreferenceStore store(StoreFile());
        EXPECT_EQ(store.GetInt("gold"), 100) << "open " << open;
        EXPECT_EQ(store.Keys().size(), FILLER_KEYS + 2u) << "open " << open;
    }
}

TEST_F(PreferenceStoreDamageTest, EveryDamagedFileKeepsItsOwnName) {
    // Damaged again and again within the same second, each file still gets a name of its own.
    std::set<std::string> written;
    // The seeds 10, 11 and 12 give each round its own content. Each store closes at the end of its
    // round, before the next file is written.
    for (unsigned round = 0; round < 3; ++round) {
        written.insert(Garbage(3000, 10 + round));
        WriteBytes(StoreFile(), Garbage(3000, 10 + round));
        PreferenceStore store(StoreFile());
        EXPECT_TRUE(store.RecoveredFromDamage());
    }
    std::set<std::string> kept;
    for (const fs::path& file : MovedAside("prefs.db.damaged-"))
        kept.insert(ReadBytes(file));
    // Compares contents, not names: had one moved file overwritten another, its bytes would be
    // absent from kept.
    EXPECT_EQ(kept, written);
}

TEST_F(PreferenceStoreDamageTest, StoreLockedAtOpenIsNeitherMovedAsideNorOverwritten) {
    {
        PreferenceStore store(StoreFile());
        store.SetInt("gold", 5);
        ASSERT_TRUE(store.Save().Ok());
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(StoreFile().string().c_str(), &other), SQLITE_OK);
    // An exclusive transaction keeps other connections from reading as well as writing, so the
    // store cannot load its values. That says nothing about damage, and the file must be left
    // alone.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        PreferenceStore store(StoreFile());
        EXPECT_FALSE(store.RecoveredFromDamage());
        EXPECT_TRUE(ErrorLineWith(log, {StoreFile().string(), "locked"}));
        EXPECT_TRUE(MovedAside("prefs.db.damaged-").empty());
        store.SetInt("gold", 0);
        // The lock is still held, so the save has to report failure. Had the 0 reached the disk,
        // the last check would not find 5.
        EXPECT_FALSE(store.Save().Ok());
    }
    // The lock must be released before the final open, or that store could not read the file
    // either.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    PreferenceStore store(StoreFile());
    EXPECT_EQ(store.GetInt("gold"), 5);
}

} // namespace
} // namespace platform
