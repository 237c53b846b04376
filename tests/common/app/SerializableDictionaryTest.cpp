/*
 * Checks how a dictionary passes through the two parallel lists it is serialized as, one of keys
 * and one of values. Entries are copied into the lists before saving and rebuilt from them after
 * loading, paired by position. The tests cover a clean round trip, lists that do not fit together,
 * and lists set one at a time.
 */
#include "support/TestWorld.h"

#include "common/app/SerializableDictionary.h"

#include <gmock/gmock.h>

using namespace platform;
using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

using Dictionary = common::SerializableDictionary<std::string, int>;

// The world is used for its log, where the dictionary's warnings arrive.
class SerializedDictionary : public test::TestWorld {};

TEST_F(SerializedDictionary, ListsFollowTheEntriesInOrderAndReadBack) {
    Dictionary d;
    d.Add("zeta", 1);
    d.Add("alpha", 2);
    // Setting an existing key changes its value in place, so zeta stays ahead of alpha. Adding an
    // existing key is refused and leaves the value 2.
    d.Set("zeta", 3);
    EXPECT_FALSE(d.Add("alpha", 9));
    d.OnBeforeSerialize();
    EXPECT_THAT(d._keys, ElementsAre("zeta", "alpha"));
    EXPECT_THAT(d._values, ElementsAre(3, 2));
    Dictionary copy;
    copy._keys = d._keys;
    copy._values = d._values;
    copy.OnAfterDeserialize();
    EXPECT_THAT(copy.Entries(), ElementsAre(Pair("zeta", 3), Pair("alpha", 2)));
    EXPECT_EQ(log.Count(LogLevel::WARNING), 0u);
}

TEST_F(SerializedDictionary, InconsistentListsRestoreWhatIsConsistentAndSayWhatWasLeftOut) {
    const struct {
        const char* what;
        std::vector<std::string> keys;
        std::vector<int> values;
        std::vector<std::pair<std::string, int>> kept;
        const char* warning;
    } cases[] = {
        {"a repeated key",
         {"a", "b", "a"},
         {1, 2, 3},
         {{"a", 1}, {"b", 2}},
         "serialized dictionary: the key a is given again; its first value is kept"},
        {"fewer values than keys",
         {"a", "b", "c"},
         {1},
         {{"a", 1}},
         "serialized dictionary: 2 of its 3 keys have no value; they are left out"},
        {"more values than keys",
         {"a"},
         {1, 2, 3},
         {{"a", 1}},
         "serialized dictionary: 2 values have no key; they are left out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A capture for each case, so a warning from an earlier case cannot satisfy a later check.
        LogCapture lines;
        Dictionary d;
        d._keys = c.keys;
        d._values = c.values;
        d.OnAfterDeserialize();
        EXPECT_EQ(d.Entries(), c.kept);
        EXPECT_TRUE(lines.Contains(LogLevel::WARNING, c.warning));
        // The lists now agree with what was kept, so the next save writes consistent data.
        EXPECT_EQ(d._keys.size(), c.kept.size());
        EXPECT_EQ(d._values.size(), c.kept.size());
    }
}

TEST_F(SerializedDictionary, ListsSetOneAfterTheOtherRestoreOnFirstUse) {
    // The way content fills a record: each list read, then written, one at a time.
    Dictionary d;
    std::vector<int> values = d.GetValues();
    // For a moment there are two values and no keys. Rebuilding now would drop both with a
    // warning, so the dictionary waits until its entries are first asked for.
    d.SetValues({7, 8});
    std::vector<std::string> keys = d.GetKeys();
    d.SetKeys({"x", "y"});
    EXPECT_TRUE(values.empty() && keys.empty());
    ASSERT_NE(d.Find("y"), nullptr);
    // Found by position: y is the second key and 8 the second value.
    EXPECT_EQ(*d.Find("y"), 8);
    EXPECT_EQ(d.Count(), 2u);
    EXPECT_EQ(log.Count(LogLevel::WARNING), 0u);
}

} // namespace
