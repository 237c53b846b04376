/*
 * Checks a dictionary that is stored as two parallel lists, one of keys and one of values.
 * OnBeforeSerialize fills the lists from the entries and OnAfterDeserialize rebuilds the entries
 * from the lists, dropping what was there before. Lists that do not match are restored as far as
 * they pair up, with a warning.
 */
#include "common/remoteconfig/SerializableDictionary.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace common {
namespace {

using platform::LogCapture;
using platform::LogLevel;
using Dictionary = SerializableDictionary<std::string, int>;

class SerializableDictionaryTest : public ::testing::Test {
protected:
    SerializableDictionaryTest() { platform::Log::SetConsoleEnabled(false); }
    ~SerializableDictionaryTest() override { platform::Log::SetConsoleEnabled(true); }
    LogCapture log;
};

TEST_F(SerializableDictionaryTest, EntriesRoundTripThroughTheTwoLists) {
    Dictionary dictionary;
    dictionary["shot"] = 1;
    dictionary["coin"] = 2;
    dictionary.OnBeforeSerialize();
    // The entries come out in key order, not in the order of insertion, and a value has the same
    // index as its key: coin and 2 are both at index 0.
    EXPECT_EQ(dictionary._keys, (std::vector<std::string>{"coin", "shot"}));
    EXPECT_EQ(dictionary._values, (std::vector<int>{2, 1}));

    Dictionary restored;
    restored._keys = dictionary._keys;
    restored._values = dictionary._values;
    restored["stale"] = 9; // replaced by what was stored
    restored.OnAfterDeserialize();
    EXPECT_EQ(restored.Count(), 2u);
    EXPECT_EQ(restored.at("shot"), 1);
    EXPECT_FALSE(restored.ContainsKey("stale"));
    EXPECT_EQ(log.Count(LogLevel::WARNING), 0u);
}

TEST_F(SerializableDictionaryTest, InconsistentListsRestoreWhatIsConsistentAndWarn) {
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        std::vector<int> values;
        std::map<std::string, int> expected;
        const char* warning;
    };
    // Pairs are matched by index. For {"a", "b", "a"} with {1, 2, 3} the 3 is dropped because "a"
    // already has 1; three keys with one value give one entry and leave two keys over.
    const Case cases[] = {
        {"repeated key keeps the first",
         {"a", "b", "a"},
         {1, 2, 3},
         {{"a", 1}, {"b", 2}},
         "_keys[2] repeats"},
        {"keys without values", {"a", "b", "c"}, {1}, {{"a", 1}}, "2 of 3 keys have no value"},
        {"values without keys", {"a"}, {1, 2}, {{"a", 1}}, "1 values have no key"},
        {"no values at all", {"a"}, {}, {}, "1 of 1 keys"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A capture for each case keeps an earlier warning from satisfying a later check.
        LogCapture caught;
        Dictionary dictionary;
        dictionary._keys = c.keys;
        dictionary._values = c.values;
        dictionary.OnAfterDeserialize();
        EXPECT_EQ((std::map<std::string, int>(dictionary.begin(), dictionary.end())), c.expected);
        EXPECT_TRUE(caught.ContainsSubstring(LogLevel::WARNING, c.warning));
    }
}

} // namespace
} // namespace common
