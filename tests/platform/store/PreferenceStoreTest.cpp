/*
 * Checks, against real files in a temporary folder, that a preference store gives back the exact
 * typed values it saved, that its file changes only on Save, and that reading a key as another
 * type yields the caller's default. The usual shape is that one store writes, then a second store
 * opened on the same path shows what reached the disk, since it shares no memory with the first.
 * The last test also opens the file through SQLite itself to hold the write lock, which makes a
 * Save fail and then lets it be retried.
 */
#include "platform/store/PreferenceStore.h"

#include "platform/core/Log.h"

#include "StoreTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using Value = std::variant<int, float, std::string>;

// GoogleTest builds a new fixture for each test, so no test sees another's files. Stores declared
// in a test body are destroyed before the fixture, so they are closed by the time dir removes the
// folder.
class PreferenceStoreTest : public ::testing::Test {
protected:
    fs::path StoreFile() const { return dir.Path() / "prefs.db"; }
    TempDir dir;
};

std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The alternative held by the variant picks the setter, so a table entry's C++ type decides the
// stored type: 7 goes to SetInt, 2.5f to SetFloat. get_if gives null on a mismatch, which leaves
// text as the one remaining case for std::get.
void Set(PreferenceStore& store, const std::string& key, const Value& value) {
    if (const int* number = std::get_if<int>(&value))
        store.SetInt(key, *number);
    else if (const float* real = std::get_if<float>(&value))
        store.SetFloat(key, *real);
    else
        store.SetString(key, std::get<std::string>(value));
}

TEST_F(PreferenceStoreTest, EveryTypeRoundTripsExactlyAcrossReopen) {
    // Keys that would break SQL assembled from text, and the values a lossy conversion would change.
    const std::vector<std::pair<std::string, Value>> cases = {
        {"gold", 1250},
        {"int min", std::numeric_limits<int>::min()},
        {"int max", std::numeric_limits<int>::max()},
        {"volume", 0.1f},
        {"negative zero", -0.0f},
        {"whole float", 3.0f},
        {"smallest float", std::numeric_limits<float>::denorm_min()},
        {"largest float", std::numeric_limits<float>::max()},
        {"minus infinity", -std::numeric_limits<float>::infinity()},
        {"not a number", std::numeric_limits<float>::quiet_NaN()},
        {"captain",
         std::string("K\xC3\xA4pt'n \"Rotbart\" \xF0\x9F\x8F\xB4\xE2\x80\x8D\xE2\x98\xA0\xEF\xB8\x8F")},
        {"empty text", std::string()},
        {"nul inside", std::string("a\0b", 3)},
        {"it's \"quoted\"", 7},
        {"'); DROP TABLE preferences; --", std::string("still here")},
        {"", std::string("empty key")},
        {"\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87 with spaces", 2.5f},
    };
    // A folder that does not exist yet: the store makes it.
    const fs::path file = dir.Path() / "profile" / "slot 1" / "prefs.db";
    {
        // Destroyed at the end of the block, so the store opened below has only the disk to read
        // from.
        PreferenceStore store(file);
        for (const auto& [key, value] : cases)
            Set(store, key, value);
        ASSERT_TRUE(store.Save().Ok());
    }
    PreferenceStore reopened(file);
    EXPECT_FALSE(reopened.RecoveredFromDamage());
    std::vector<std::string> expectedKeys;
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE("key '" + key + "'");
        expectedKeys.push_back(key);
        if (const int* number = std::get_if<int>(&value)) {
            // The defaults passed in this loop, -7, -7.0f and "default", occur nowhere in the
            // table, so a key that was lost or changed its type cannot pass as a match.
            EXPECT_EQ(reopened.GetInt(key, -7), *number);
        } else if (const float* real = std::get_if<float>(&value)) {
            float read = reopened.GetFloat(key, -7.0f);
            // NaN is unequal even to itself, so it is enough that a NaN comes back. Other floats
            // must match bit for bit, which is what catches a lost minus sign on zero.
            if (std::isnan(*real)) {
                EXPECT_TRUE(std::isnan(read));
            } else {
                EXPECT_EQ(Bits(read), Bits(*real)) << read << " != " << *real;
            }
        } else {
            EXPECT_EQ(reopened.GetString(key, "default"), std::get<std::string>(value));
        }
    }
    // Keys() must come back sorted, while the table is in no order. std::string compares bytes as
    // unsigned, so the empty key sorts first and the key starting with byte 0xD0 last.
    std::sort(expectedKeys.begin(), expectedKeys.end());
    EXPECT_EQ(reopened.Keys(), expectedKeys);
}

TEST_F(PreferenceStoreTest, ChangesReachTheFileOnlyOnSave) {
    PreferenceStore store(StoreFile());
    store.SetInt("gold", 5);
    store.SetString("name", "Anne");
    {
        // Opened while the first store is still alive with two pending changes; finding no keys
        // shows that those changes exist in the first store's memory alone.
        PreferenceStore other(StoreFile());
        EXPECT_TRUE(other.Keys().empty());
    }
    ASSERT_TRUE(store.Save().Ok());
    store.SetInt("gold", 6);
    {
        PreferenceStore other(StoreFile());
        EXPECT_EQ(other.GetInt("gold"), 5);
        EXPECT_EQ(other.GetString("name"), "Anne");
    }
}

TEST_F(PreferenceStoreTest, DestroyingTheStoreDoesNotSave) {
    {
        PreferenceStore store(StoreFile());
        store.SetInt("gold", 5);
        ASSERT_TRUE(store.Save().Ok());
        // Left unsaved: one change to a saved key and one new key, so the reopened store would
        // show either kind of leak.
        store.SetInt("gold", 6);
        store.SetInt("gems", 1);
    }
    PreferenceStore reopened(StoreFile());
    EXPECT_EQ(reopened.GetInt("gold"), 5);
    EXPECT_FALSE(reopened.HasKey("gems"));
}

TEST_F(PreferenceStoreTest, DeletionsApplyToTheFileOnSave) {
    {
        PreferenceStore store(StoreFile());
        store.SetInt("a", 1);
        store.SetString("b", "");
        store.SetFloat("c", 0.0f);
        ASSERT_TRUE(store.Save().Ok());
        // Keys holding empty or zero values are still present.
        EXPECT_TRUE(store.HasKey("b"));
        EXPECT_TRUE(store.HasKey("c"));
        store.DeleteKey("b");
        // Deleting an unknown key must do no harm: the Save below still has to succeed and keep a
        // and c.
        store.DeleteKey("never there");
        EXPECT_FALSE(store.HasKey("b"));
        ASSERT_TRUE(store.Save().Ok());
    }
    {
        PreferenceStore store(StoreFile());
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "c"}));
        // Takes effect in memory at once, but this block ends without a Save, so the next store
        // must still find both keys.
        store.DeleteAll();
        EXPECT_TRUE(store.Keys().empty());
    }
    {
        PreferenceStore store(StoreFile());
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "c"}))
            << "DeleteAll without Save reached the file";
        // The clear and the later set go out in one Save, and their order counts: a and c must go,
        // while the key set after the clear must survive it.
        store.DeleteAll();
        store.SetInt("fresh", 1);
        ASSERT_TRUE(store.Save().Ok());
    }
    PreferenceStore store(StoreFile());
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"fresh"}));
}

TEST_F(PreferenceStoreTest, ReadingAKeyAsAnotherTypeGivesTheDefault) {
    {
        PreferenceStore store(StoreFile());
        // Values that would convert cleanly if the store forgot types and parsed texts.
        store.SetInt("int", 7);
        store.SetFloat("float", 7.0f);
        store.SetString("text", "7");
        // The second set replaces the type along with the value, so a later GetInt must give its
        // default and not the earlier 1.
        store.SetInt("retyped", 1);
        store.SetString("retyped", "now a text");
        ASSERT_TRUE(store.Save().Ok());
    }
    PreferenceStore store(StoreFile());
    enum class As { INT, FLOAT, TEXT };
    struct Read {
        const char* key;
        As as;
    };
    // Each stored type is read as both of the others, and a missing key as all three. The defaults
    // differ from what a conversion of 7, 7.0f or "7" would give, so a store that converted would
    // fail here.
    const std::vector<Read> wrongReads = {
        {"float", As::INT},     {"text", As::INT},     {"retyped", As::INT}, {"int", As::FLOAT},
        {"text", As::FLOAT},    {"int", As::TEXT},     {"float", As::TEXT},  {"missing", As::INT},
        {"missing", As::FLOAT}, {"missing", As::TEXT},
    };
    for (const Read& read : wrongReads) {
        SCOPED_TRACE(std::string(read.key) + " read as another type");
        switch (read.as) {
        case As::INT:
            EXPECT_EQ(store.GetInt(read.key, -1), -1);
            break;
        case As::FLOAT:
            EXPECT_EQ(store.GetFloat(read.key, -1.0f), -1.0f);
            break;
        case As::TEXT:
            EXPECT_EQ(store.GetString(read.key, "default"), "default");
            break;
        }
    }
    EXPECT_EQ(store.GetString("retyped"), "now a text");
}

TEST_F(PreferenceStoreTest, FailedSaveKeepsTheValuesInMemoryAndThePreviousSaveOnDisk) {
    PreferenceStore store(StoreFile());
    store.SetInt("gold", 1);
    ASSERT_TRUE(store.Save().Ok());

    // Another process (a tool looking at the file) holds the write lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(StoreFile().string().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once instead of at the first write. A plain
    // BEGIN would take no lock yet, and the store's Save would go through.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_TRUE(store.Save().Ok()) << "nothing changed, so nothing needs the lock";

    store.SetInt("gold", 2);
    store.SetString("name", "Anne");
    // Declared before the failing Save so that its error is captured; the log must hold the same
    // text as the returned status.
    LogCapture log;
    Status saved = store.Save();
    ASSERT_FALSE(saved.Ok());
    EXPECT_NE(saved.ErrorText().find(StoreFile().string()), std::string::npos) << saved.ErrorText();
    EXPECT_NE(saved.ErrorText().find("locked"), std::string::npos) << saved.ErrorText();
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, saved.ErrorText()));
    EXPECT_EQ(store.GetInt("gold"), 2);

    // Ends the transaction and with it the lock, which the retry below needs. Nothing was written
    // inside it, so the file stays as the store left it.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    {
        // The failed Save carried two changes; gold still at 1 and no name key show that neither
        // was written, not even in part.
        PreferenceStore reader(StoreFile());
        EXPECT_EQ(reader.Keys(), (std::vector<std::string>{"gold"}));
        EXPECT_EQ(reader.GetInt("gold"), 1);
    }
    // The failed changes are still pending, so the next Save writes them.
    ASSERT_TRUE(store.Save().Ok());
    PreferenceStore reader(StoreFile());
    EXPECT_EQ(reader.GetInt("gold"), 2);
    EXPECT_EQ(reader.GetString("name"), "Anne");
}

} // namespace
} // namespace platform
