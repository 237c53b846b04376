/*
 * Checks how AbstractData moves values between a snapshot, keyed by property name, and the fields
 * of a derived class registered with RTTR. Binding converts sheet texts to the type of each field,
 * logs an error for a value that does not fit and carries on with the other fields. GetSnapshot
 * goes the other way, and the static casts are also tested on their own. The tests compare the
 * fields and count the logged errors.
 */
#include "common/remoteconfig/AbstractData.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <rttr/registration>

namespace common::test {

enum class Difficulty { EASY, HARD };

struct Reward {
    int amount = 1;
    std::string kind = "gold";
    RTTR_ENABLE()
};

// The defaults matter: count 3, speed 1.0 and the other non-zero values let a test tell a field
// that was left alone from one that was bound to zero.
class TuningData : public AbstractData {
public:
    std::vector<int> levels;
    float speed = 1.0f;
    std::vector<int> counts;
    int count = 3;
    bool enabled = false;
    std::string title = "none";
    Difficulty difficulty = Difficulty::EASY;
    std::vector<Reward> rewards;
    std::map<std::string, int> prices;
    double ratio = 0.5;
    RTTR_ENABLE(AbstractData)
};

} // namespace common::test

// Registration runs during static initialisation, so the types are known before a test binds. The
// snapshot keys used below are these property names, and "TestTuningData", not the C++ class name,
// is what the bind error prints. The as_object policy makes RTTR create a Reward by value.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace common::test;
    registration::enumeration<Difficulty>("TestDifficulty")(value("EASY", Difficulty::EASY),
                                                            value("HARD", Difficulty::HARD));
    registration::class_<Reward>("TestReward")
        .constructor<>()(policy::ctor::as_object)
        .property("amount", &Reward::amount)
        .property("kind", &Reward::kind);
    registration::class_<TuningData>("TestTuningData")
        .property("levels", &TuningData::levels)
        .property("speed", &TuningData::speed)
        .property("counts", &TuningData::counts)
        .property("count", &TuningData::count)
        .property("enabled", &TuningData::enabled)
        .property("title", &TuningData::title)
        .property("difficulty", &TuningData::difficulty)
        .property("rewards", &TuningData::rewards)
        .property("prices", &TuningData::prices)
        .property("ratio", &TuningData::ratio);
}

namespace common::test {
namespace {

using platform::LogCapture;
using platform::LogLevel;
using Texts = std::vector<std::string>;

// The log capture lives as long as the test, so a zero error count covers everything the test did
// up to that point.
class AbstractDataTest : public ::testing::Test {
protected:
    AbstractDataTest() { platform::Log::SetConsoleEnabled(false); }
    ~AbstractDataTest() override { platform::Log::SetConsoleEnabled(true); }
    LogCapture log;
    TuningData data;
};

TEST_F(AbstractDataTest, BindsEverySupportedFieldTypeFromSheetTexts) {
    // Everything arrives as text. " 12 " binds as 12 despite its spaces, "TRUE" is accepted in
    // capitals, the single text "7" becomes the one-element list {7}, and a key without a matching
    // property is skipped without an error.
    data.BindFromSnapshot({
        {"levels", Texts{"1", "2", "3"}},
        {"speed", std::string("5")},
        {"counts", std::string("7")},
        {"count", std::string(" 12 ")},
        {"enabled", std::string("TRUE")},
        {"title", std::string("Ahoy")},
        {"difficulty", std::string("HARD")},
        {"ratio", std::string("2.25")},
        {"unknown", std::string("ignored")},
    });
    EXPECT_EQ(log.Count(LogLevel::ERROR), 0u);
    EXPECT_EQ(data.levels, (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(data.speed, 5.0f);
    EXPECT_EQ(data.counts, (std::vector<int>{7}));
    EXPECT_EQ(data.count, 12);
    EXPECT_TRUE(data.enabled);
    EXPECT_EQ(data.title, "Ahoy");
    EXPECT_EQ(data.difficulty, Difficulty::HARD);
    EXPECT_DOUBLE_EQ(data.ratio, 2.25);
}

TEST_F(AbstractDataTest, AValueThatDoesNotFitLogsTheBindErrorAndTheOtherFieldsAreBound) {
    struct Case {
        const char* field;
        rttr::variant value;
    };
    // Each value fails for its own reason: 99999999999 is above the int32 maximum of 2147483647,
    // 2.5 is not a whole number, "2,5" uses a decimal comma, MEDIUM is no enumerator, and two
    // texts do not fit a single int. In the last case one bad element is enough to reject the
    // list.
    const Case cases[] = {
        {"count", std::string("abc")}, {"count", std::string("2.5")},   {"count", std::string("99999999999")},
        {"speed", std::string("2,5")}, {"enabled", std::string("yes")}, {"difficulty", std::string("MEDIUM")},
        {"count", Texts{"1", "2"}},    {"levels", Texts{"1", "x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // A new object and a new capture for each case keep the count of exactly one error and the
        // default values independent of earlier cases.
        TuningData fresh;
        LogCapture caught;
        fresh.BindFromSnapshot({{c.field, c.value}, {"title", std::string("still bound")}});
        EXPECT_EQ(caught.Count(LogLevel::ERROR), 1u);
        EXPECT_EQ(fresh.title, "still bound");
        // A rejected value leaves no partial result: neither the 2 of "2.5" nor the 1 of {"1",
        // "x"} is stored.
        EXPECT_EQ(fresh.count, 3);
        EXPECT_FLOAT_EQ(fresh.speed, 1.0f);
        EXPECT_TRUE(fresh.levels.empty());
    }
    data.BindFromSnapshot({{"count", std::string("abc")}});
    EXPECT_TRUE(log.Contains(LogLevel::ERROR,
                             "Unable to bind data types for TestTuningData at property count "
                             "Type found: string Type expected: int32"));
}

TEST_F(AbstractDataTest, MapsFillRecordsAndDictionaries) {
    const Snapshot first{{"amount", std::string("5")}, {"kind", std::string("gems")}};
    const Snapshot second{{"amount", rttr::variant()}, {"kind", std::string("nails")}};
    // A list of records is a vector of variants that each hold a Snapshot, while a dictionary is
    // one Snapshot whose keys become the map keys.
    data.BindFromSnapshot({
        {"rewards", std::vector<rttr::variant>{first, second}},
        {"prices", Snapshot{{"chest", std::string("10")}, {"pack", std::string("")}}},
    });
    EXPECT_EQ(log.Count(LogLevel::ERROR), 0u);
    ASSERT_EQ(data.rewards.size(), 2u);
    EXPECT_EQ(data.rewards[0].amount, 5);
    EXPECT_EQ(data.rewards[0].kind, "gems");
    EXPECT_EQ(data.rewards[1].amount, 1); // a null value keeps the default
    EXPECT_EQ(data.rewards[1].kind, "nails");
    // An empty text counts as 0 for an element of the dictionary.
    EXPECT_EQ(data.prices, (std::map<std::string, int>{{"chest", 10}, {"pack", 0}}));
}

TEST_F(AbstractDataTest, ARecordMapMissingAFieldFailsTheWholeFieldAndABadFieldOfARecordIsLogged) {
    data.rewards = {Reward{}};
    // The record has no "kind" key at all, which fails the whole rewards field. A key that is
    // present with a null value only keeps the default of that member.
    data.BindFromSnapshot({{"rewards", std::vector<rttr::variant>{Snapshot{{"amount", std::string("5")}}}}});
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::ERROR, "at property rewards"));
    EXPECT_EQ(data.rewards.size(), 1u);

    // Now both keys are present, so the record is built: the unreadable amount stays at 1 and is
    // logged, and kind is still set. The new capture leaves out the error of the first bind.
    LogCapture caught;
    data.BindFromSnapshot({{"rewards", std::vector<rttr::variant>{Snapshot{{"amount", std::string("lots")},
                                                                           {"kind", std::string("x")}}}}});
    ASSERT_EQ(data.rewards.size(), 1u);
    EXPECT_EQ(data.rewards[0].amount, 1);
    EXPECT_EQ(data.rewards[0].kind, "x");
    EXPECT_TRUE(caught.ContainsSubstring(LogLevel::ERROR, "cannot read \"lots\" as int32"));
}

TEST_F(AbstractDataTest, GetSnapshotReadsBackWhatBindWrites) {
    data.count = 9;
    data.levels = {4, 5};
    const Snapshot snapshot = data.GetSnapshot();
    // One entry for each registered property of TuningData, changed or not; registering another
    // one changes this number.
    EXPECT_EQ(snapshot.size(), 10u);
    // The snapshot holds typed values, not texts, so binding it to the copy shows that a bind
    // accepts both.
    EXPECT_EQ(snapshot.at("count").get_value<int>(), 9);
    TuningData copy;
    copy.BindFromSnapshot(snapshot);
    EXPECT_EQ(log.Count(LogLevel::ERROR), 0u);
    EXPECT_EQ(copy.count, 9);
    EXPECT_EQ(copy.levels, (std::vector<int>{4, 5}));
}

TEST_F(AbstractDataTest, StaticCasts) {
    // An empty text casts to zero for int and float but is an error for double.
    EXPECT_EQ(AbstractData::CastObject<int>(std::string("")).Value(), 0);
    EXPECT_FLOAT_EQ(AbstractData::CastObject<float>(std::string("")).Value(), 0.0f);
    EXPECT_FALSE(AbstractData::CastObject<double>(std::string("")).Ok());
    // The list mixes a text and an int, and both become ints.
    EXPECT_EQ(AbstractData::CastList<int>({std::string("1"), 2}).Value(), (std::vector<int>{1, 2}));
    EXPECT_FALSE(AbstractData::CastArray<int>({std::string("z")}).Ok());
    EXPECT_EQ((AbstractData::CastDictionary<float>({{"a", std::string("1.5")}}).Value()),
              (std::map<std::string, float>{{"a", 1.5f}}));
}

} // namespace
} // namespace common::test
