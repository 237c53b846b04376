/*
 * Checks how sheet text in CSV form becomes a snapshot: the first cell of a row is the key, one
 * further cell gives a text and several give a list. ParseCSV warns about rows without a value and
 * about repeated keys but still succeeds, while an open quote fails the whole text. ScanRows is
 * the lower level that hands the decoded cells of each row to a callback. The helpers return a
 * marker text when a value has the wrong type, so a comparison fails with a readable message.
 */
#include "common/remoteconfig/SheetParser.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace common {
namespace {

using platform::LogCapture;
using platform::LogLevel;
using Texts = std::vector<std::string>;

class SheetParserTest : public ::testing::Test {
protected:
    SheetParserTest() { platform::Log::SetConsoleEnabled(false); }
    ~SheetParserTest() override { platform::Log::SetConsoleEnabled(true); }

    // A parse error is recorded as a failed expectation and an empty snapshot returned, so the
    // test runs on. The error text is read only when there is an error.
    Snapshot Parse(std::string_view text, bool forceLists = false) {
        platform::Result<Snapshot> result = SheetParser::ParseCSV(text, forceLists);
        EXPECT_TRUE(result.Ok()) << (result.Ok() ? "" : result.ErrorText());
        return result.Ok() ? result.Value() : Snapshot{};
    }
    static std::string TextOf(const Snapshot& s, const std::string& key) {
        auto it = s.find(key);
        if (it == s.end() || !it->second.is_type<std::string>()) return "<not a text>";
        return it->second.get_value<std::string>();
    }
    // The type is checked first, because a row with a single value is stored as a text and not as
    // a list.
    static Texts ListOf(const Snapshot& s, const std::string& key) {
        auto it = s.find(key);
        if (it == s.end() || !it->second.is_type<Texts>()) return {"<not a list>"};
        return it->second.get_value<Texts>();
    }

    LogCapture log;
};

TEST_F(SheetParserTest, RowsGiveTextsAndListsAndForceListsMakesEveryRowAList) {
    const Snapshot s = Parse("speed,5\r\nlevels,1,2,3\r\n");
    EXPECT_EQ(s.size(), 2u);
    EXPECT_EQ(TextOf(s, "speed"), "5");
    EXPECT_EQ(ListOf(s, "levels"), (Texts{"1", "2", "3"}));
    // The empty last line is a row without values.
    EXPECT_EQ(log.Count(LogLevel::WARNING), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "Invalid GoogleSheet data no values."));

    // With forceLists the single value 5 becomes the list {"5"}, so a caller need not handle two
    // shapes.
    const Snapshot lists = Parse("speed,5\nlevels,1,2,3", true);
    EXPECT_EQ(ListOf(lists, "speed"), (Texts{"5"}));
    EXPECT_EQ(ListOf(lists, "levels"), (Texts{"1", "2", "3"}));
}

TEST_F(SheetParserTest, CellsAndRows) {
    struct Case {
        const char* name;
        std::string text;
        std::string key;
        std::string value;
    };
    // Backslashes go before the markers are decoded, so "<b\r>" turns into "<br>" and then a line
    // feed. Decoding makes a single pass: in "<c<c>>" the inner marker becomes a comma, and the
    // resulting "<c,>" is not looked at again.
    const Case cases[] = {
        {"quoted comma stays in its cell", "k,\"a, b\"\n", "k", "a, b"},
        {"quoted line feed stays in its cell", "k,\"one\ntwo\"\nnext,1", "k", "one\ntwo"},
        {"escaped quote becomes an apostrophe", "k,\"say \"\"hi\"\"\"", "k", "say 'hi'"},
        {"empty cells are dropped", "k,,value,", "k", "value"},
        {"backslashes are removed", "k,a\\b\\\\c", "k", "abc"},
        {"markers written in a cell are decoded", "k,x<c>y<br>z", "k", "x,y\nz"},
        {"a backslash does not hide a marker", "k,<b\\r>", "k", "\n"},
        {"a decoded marker makes no new one", "k,<<br>c>", "k", "<\nc>"},
        {"nested markers decode the inner one", "k,<c<c>><br<c>>", "k", "<c,><br,>"},
        {"unquoted text splits unchanged", "k,plain text 'x'", "k", "plain text 'x'"},
        {"quoted key", "\"my, key\",1", "my, key", "1"},
        {"keys are case-sensitive", "K,1\nk,2", "k", "2"},
        {"LF CR is one break", "a,1\n\rk,2", "k", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Snapshot s = Parse(c.text);
        EXPECT_EQ(TextOf(s, c.key), c.value);
    }
}

TEST_F(SheetParserTest, LineBreaksOfEveryKindSplitRows) {
    // CR LF, LF CR, LF and CR each count as one break. Taking a pair as two breaks would add an
    // empty row and with it a warning.
    const Snapshot s = Parse("a,1\r\nb,2\n\rc,3\nd,4\re,5");
    EXPECT_EQ(s.size(), 5u);
    EXPECT_EQ(TextOf(s, "e"), "5");
    EXPECT_EQ(log.Count(LogLevel::WARNING), 0u);
    // CR LF CR is a CR LF then a lone CR: one empty row between.
    Parse("a,1\r\n\rb,2");
    EXPECT_EQ(log.Count(LogLevel::WARNING), 1u);
}

TEST_F(SheetParserTest, RowsWithoutAValueAreSkippedWithAWarning) {
    // "lonely" has no value, ",," has no cells left once the empty ones are dropped, and ",x" has
    // an x but no key, which makes three warnings.
    const Snapshot s = Parse("lonely\n,,\nok,1\n,x");
    EXPECT_EQ(s.size(), 1u);
    EXPECT_EQ(TextOf(s, "ok"), "1");
    EXPECT_EQ(log.Count(LogLevel::WARNING), 3u);
}

TEST_F(SheetParserTest, ARepeatedKeyKeepsTheLastRowAndNamesTheKey) {
    // The later row replaces the earlier one and is not merged with it: gold changes from the text
    // "1" to the list {"2", "3"}. Rows are numbered from 1.
    const Snapshot s = Parse("gold,1\ngold,2,3\nother,x");
    EXPECT_EQ(ListOf(s, "gold"), (Texts{"2", "3"}));
    EXPECT_EQ(TextOf(s, "other"), "x");
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::WARNING, "GoogleSheet key gold appears again on row 2"));
}

TEST_F(SheetParserTest, AnUnterminatedQuoteFailsTheParseAndSaysWhere) {
    // The open quote swallows the line breaks after it, so the error names the row where the quote
    // began, not the last row.
    platform::Result<Snapshot> result = SheetParser::ParseCSV("a,1\nb,\"open\nc,3\nd,4", false);
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.ErrorText().find("unterminated quote"), std::string::npos);
    EXPECT_NE(result.ErrorText().find("row 2"), std::string::npos);
}

TEST_F(SheetParserTest, AHugeRowIsScannedLinearly) {
    // An HTML page served in place of the sheet: one very long row full of quotes and commas.
    std::string page = "<html>";
    // This builds about 900,000 characters in a single row. The quotes come in pairs, so the parse
    // succeeds. No time is asserted; a scan that grows with the square of the length would show as
    // a very long run.
    for (int i = 0; i < 50000; ++i)
        page += "<a href=\"x\">y</a>,";
    page += "\n";
    platform::Result<Snapshot> result = SheetParser::ParseCSV(page, false);
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(result.Value().size(), 1u);
}

TEST_F(SheetParserTest, ScanRowsVisitsEveryRowWithItsDecodedCells) {
    struct Seen {
        std::vector<std::pair<std::size_t, Texts>> rows;
    } seen;
    // The lambda captures nothing and reaches the list through the context pointer. The cells are
    // copied because a span does not own them.
    auto record = [](void* context, std::span<const std::string> cells, std::size_t rowNumber) {
        static_cast<Seen*>(context)->rows.emplace_back(rowNumber, Texts(cells.begin(), cells.end()));
    };
    ASSERT_TRUE(SheetParser::ScanRows("a,,\"x, \"\"y\"\"\"\r\n\nb\\,<br>", record, &seen).Ok());
    // The blank row 2 is still visited, with no cells, so row numbers stay true to the text. In
    // row 1 the empty cell is dropped and the doubled quotes become apostrophes.
    const std::vector<std::pair<std::size_t, Texts>> expected = {
        {1, {"a", "x, 'y'"}}, {2, {}}, {3, {"b", "\n"}}};
    EXPECT_EQ(seen.rows, expected);

    // A broken text visits nothing, so no caller acts on half a sheet.
    seen.rows.clear();
    EXPECT_FALSE(SheetParser::ScanRows("a,1\nb,\"open", record, &seen).Ok());
    EXPECT_TRUE(seen.rows.empty());
}

TEST_F(SheetParserTest, DecodeStripsSurroundingQuotesOnly) {
    // The runs of quotes at both ends go and the one between a and b stays. A text made only of
    // quotes becomes empty.
    EXPECT_EQ(SheetParser::DecodeSpecialCharsFromCSV("\"\"a\"b\"\""), "a\"b");
    EXPECT_EQ(SheetParser::DecodeSpecialCharsFromCSV("\"\""), "");
}

} // namespace
} // namespace common
