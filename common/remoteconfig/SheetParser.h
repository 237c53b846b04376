#pragma once
// Turns the comma-separated export of one spreadsheet tab into a snapshot. Rows and cells are
// split by a single forward scan: a row of any length costs time in proportion to its length and
// no stack, which matters because a misconfigured sheet address answers with a whole HTML page.
//
// The text is first reformatted once: a pair of double quotes becomes an apostrophe, and quoted
// cells lose their quotes while their line feeds and commas are written as "<br>" and "<c>" so
// that they split nothing. Each row then splits at every comma; empty cells are dropped; a row
// of one key and one value gives a text, a longer row (or every row, with forceLists) a list.

#include "common/remoteconfig/Snapshot.h"
#include "platform/core/Result.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace common {

class SheetParser {
public:
    static constexpr const char* NO_VALUES_WARNING = "Invalid GoogleSheet data no values.";

    // The reformatted text. A quote that is never closed fails: everything after it would
    // otherwise collapse into one row and the sheet would be silently lost.
    static platform::Result<std::string> ReformatReturnsInCSV(std::string_view text);
    // One cell as the game reads it: surrounding quotes and every backslash removed, "<br>" and
    // "<c>" turned back into a line feed and a comma.
    static std::string DecodeSpecialCharsFromCSV(std::string_view cell);
    // Called once per row with the row's decoded cells (empty cells already dropped) and its
    // number, counting from 1. The cells are valid only during the call.
    using RowVisitor = void (*)(void* context, std::span<const std::string> cells, std::size_t rowNumber);
    // Splits and decodes every row of a downloaded text without building anything from it; fails
    // as ParseCSV does on an unterminated quote, before any row is visited.
    static platform::Status ScanRows(std::string_view text, RowVisitor visit, void* context);
    // The snapshot of a downloaded text. A key given twice keeps its last row (with a warning).
    static platform::Result<Snapshot> ParseCSV(std::string_view text, bool forceLists);
};

} // namespace common
