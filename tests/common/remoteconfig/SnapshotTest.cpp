/*
 * Tests a keyed store of variants on three paths: built and edited by hand, filled by the CSV
 * parser from a large sheet, and turned into JSON and back through reflection. Each case builds
 * its own snapshot, so they can run in any order. Values are read either with at, which gives a
 * variant to unwrap, or with Find, whose entry number is then handed to Text or IsTexts.
 */
#include "common/remoteconfig/Snapshot.h"
#include "common/remoteconfig/SheetParser.h"

#include "platform/core/Log.h"
#include "platform/reflect/JsonValue.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace common {
namespace {

using Texts = std::vector<std::string>;

TEST(SnapshotTest, KeepsEveryKindOfValueAndReplacesAKeySetAgain) {
    // The fourth value is an empty variant: the key counts towards the size and at returns it,
    // while a key that was never set throws.
    Snapshot s{
        {"speed", std::string("5")}, {"levels", Texts{"1", "2"}}, {"count", 7}, {"none", rttr::variant()}};
    EXPECT_EQ(s.size(), 4u);
    EXPECT_EQ(s.at("speed").get_value<std::string>(), "5");
    EXPECT_EQ(s.at("levels").get_value<Texts>(), (Texts{"1", "2"}));
    EXPECT_EQ(s.at("count").get_value<int>(), 7);
    EXPECT_FALSE(s.at("none").is_valid());
    EXPECT_THROW(s.at("missing"), std::out_of_range);

    // Set replaces in place (kind included); Add keeps what is there.
    s.Set("count", std::string("8"));
    s.Set("speed", Texts{"a"});
    EXPECT_FALSE(s.Add("levels", std::string("ignored")));
    EXPECT_EQ(s.size(), 4u);
    EXPECT_EQ(s.at("count").get_value<std::string>(), "8");
    EXPECT_TRUE(s.IsTexts(s.Find("speed")));
    EXPECT_EQ(s.at("levels").get_value<Texts>(), (Texts{"1", "2"}));

    // Iteration follows first insertion.
    Texts keys;
    for (const auto& [key, value] : s)
        keys.emplace_back(key);
    EXPECT_EQ(keys, (Texts{"speed", "levels", "count", "none"}));
}

TEST(SnapshotTest, FindsEveryKeyOfALargeSheetWhateverItsLineBreaks) {
    // The repeated key below logs a warning, so the console is muted for the parse. It is switched
    // on again before the first ASSERT, because a failed ASSERT leaves the test and would keep it
    // muted for later ones.
    platform::Log::SetConsoleEnabled(false);
    // Carriage returns alone give no hint of the row count, so the table grows while it fills;
    // the quoted keys are decoded beside the text and must be found all the same.
    std::string text;
    // Every seventh key holds a comma and so needs quotes: i = 7 writes "k,7",7 while i = 8 writes
    // k8,8.
    for (int i = 0; i < 5000; ++i)
        text += (i % 7 == 0 ? "\"k," + std::to_string(i) + "\"" : "k" + std::to_string(i)) + "," +
                std::to_string(i) + "\r";
    // This is row 5001 counting from 1. It changes the value of k1 without adding an entry, so the
    // size stays 5000.
    text += "k1,again\r";
    platform::LogCapture log;
    platform::Result<Snapshot> parsed = SheetParser::ParseCSV(text, false);
    platform::Log::SetConsoleEnabled(true);
    ASSERT_TRUE(parsed.Ok()) << parsed.ErrorText();
    const Snapshot& s = parsed.Value();
    EXPECT_EQ(s.size(), 5000u);
    for (int i = 0; i < 5000; ++i) {
        const std::string key = i % 7 == 0 ? "k," + std::to_string(i) : "k" + std::to_string(i);
        const std::size_t entry = s.Find(key);
        // Fatal, because Text below must not be given NONE as an entry.
        ASSERT_NE(entry, Snapshot::NONE) << key;
        EXPECT_EQ(s.Text(entry), i == 1 ? "again" : std::to_string(i)) << key;
    }
    EXPECT_EQ(s.Find("k5000"), Snapshot::NONE);
    EXPECT_TRUE(log.Contains(platform::LogLevel::WARNING,
                             "GoogleSheet key k1 appears again on row 5001: the last row wins."));
}

TEST(SnapshotTest, TheConsoleReadsAndPassesItAsJson) {
    const Snapshot s{{"speed", std::string("5")}, {"levels", Texts{"1", "2"}}, {"count", 7}};
    platform::Result<nlohmann::json> written = platform::JsonValue::Write(rttr::variant(s));
    ASSERT_TRUE(written.Ok()) << written.ErrorText();
    EXPECT_EQ(written.Value(), nlohmann::json::parse(R"({"speed":"5","levels":["1","2"],"count":7})"));

    // Scalars arrive as text (2.5 becomes "2.5"), a list of strings as Texts, a list of objects as
    // variants that each hold a Snapshot, and null as an empty variant.
    platform::Result<rttr::variant> read = platform::JsonValue::Read(
        nlohmann::json::parse(R"({"speed":2.5,"levels":["1"],"rewards":[{"amount":"3"}],"off":null})"),
        rttr::type::get<Snapshot>(), nullptr, "args[0]");
    ASSERT_TRUE(read.Ok()) << read.ErrorText();
    const Snapshot back = read.Value().get_value<Snapshot>();
    EXPECT_EQ(back.at("speed").get_value<std::string>(), "2.5");
    EXPECT_EQ(back.at("levels").get_value<Texts>(), (Texts{"1"}));
    const auto rewards = back.at("rewards").get_value<std::vector<rttr::variant>>();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].get_value<Snapshot>().at("amount").get_value<std::string>(), "3");
    EXPECT_FALSE(back.at("off").is_valid());

    platform::Result<rttr::variant> bad = platform::JsonValue::Read(
        nlohmann::json::parse("[1]"), rttr::type::get<Snapshot>(), nullptr, "args[0]");
    ASSERT_FALSE(bad.Ok());
    EXPECT_EQ(bad.ErrorText(), "args[0]: expected an object of keys to values, got array");
}

} // namespace
} // namespace common
