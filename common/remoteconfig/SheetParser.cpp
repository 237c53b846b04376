#include "common/remoteconfig/SheetParser.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <vector>

namespace common {

namespace {

constexpr char QUOTE = '"';

// Appends `cell` decoded to `out` (which the caller has cleared).
void DecodeInto(std::string_view cell, std::string& out) {
    std::size_t begin = 0;
    std::size_t end = cell.size();
    while (begin < end && cell[begin] == QUOTE)
        ++begin;
    while (end > begin && cell[end - 1] == QUOTE)
        --end;
    cell = cell.substr(begin, end - begin);
    // The common cell has nothing to decode.
    if (cell.find_first_of("\\<") == std::string_view::npos) {
        out.append(cell);
        return;
    }
    // Backslashes go before the markers are read, so a backslash inside "<br>" does not hide it.
    std::string stripped;
    stripped.reserve(cell.size());
    for (char c : cell)
        if (c != '\\') stripped.push_back(c);
    std::string_view rest = stripped;
    std::string withBreaks;
    withBreaks.reserve(rest.size());
    for (std::size_t i = 0; i < rest.size();) {
        if (rest.compare(i, 4, "<br>") == 0) {
            withBreaks.push_back('\n');
            i += 4;
        } else {
            withBreaks.push_back(rest[i]);
            ++i;
        }
    }
    rest = withBreaks;
    for (std::size_t i = 0; i < rest.size();) {
        if (rest.compare(i, 3, "<c>") == 0) {
            out.push_back(',');
            i += 3;
        } else {
            out.push_back(rest[i]);
            ++i;
        }
    }
}

// Length of the line break at text[i] (CR LF, LF CR, LF or CR), 0 when there is none.
std::size_t LineBreakAt(std::string_view text, std::size_t i) {
    const char c = text[i];
    if (c != '\n' && c != '\r') return 0;
    if (i + 1 < text.size()) {
        const char next = text[i + 1];
        if ((c == '\r' && next == '\n') || (c == '\n' && next == '\r')) return 2;
    }
    return 1;
}

} // namespace

platform::Result<std::string> SheetParser::ReformatReturnsInCSV(std::string_view text) {
    std::string out;
    if (text.find(QUOTE) == std::string_view::npos) {
        out.assign(text);
        return out;
    }
    out.reserve(text.size() + text.size() / 8);
    bool inside = false;
    std::size_t row = 1;
    std::size_t openedOnRow = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Outside quotes, plain text up to the next quote or line break is copied in one piece.
        if (!inside) {
            const std::size_t special = text.find_first_of("\"\r\n", i);
            const std::size_t until = special == std::string_view::npos ? text.size() : special;
            out.append(text.data() + i, until - i);
            if (until == text.size()) break;
            i = until;
        }
        const char c = text[i];
        if (c == QUOTE) {
            // An escaped quote: the pair is replaced before the quotes are looked at.
            if (i + 1 < text.size() && text[i + 1] == QUOTE) {
                out.push_back('\'');
                ++i;
                continue;
            }
            inside = !inside;
            openedOnRow = row;
            continue;
        }
        if (!inside) {
            if (std::size_t n = LineBreakAt(text, i)) {
                out.append(text.substr(i, n));
                i += n - 1;
                ++row;
                continue;
            }
            out.push_back(c);
        } else if (c == '\n') {
            out.append("<br>");
        } else if (c == ',') {
            out.append("<c>");
        } else {
            out.push_back(c);
        }
    }
    if (inside)
        return platform::MakeError("unterminated quote: the quoted cell opened on row " +
                                   std::to_string(openedOnRow) + " is never closed");
    return out;
}

std::string SheetParser::DecodeSpecialCharsFromCSV(std::string_view cell) {
    std::string out;
    DecodeInto(cell, out);
    return out;
}

platform::Result<Snapshot> SheetParser::ParseCSV(std::string_view text, bool forceLists) {
    platform::Result<std::string> reformatted = ReformatReturnsInCSV(text);
    if (!reformatted) return reformatted.GetError();
    const std::string_view body = reformatted.Value();

    Snapshot snapshot;
    // One entry per line break at most: reserving spares the rehashes of a growing sheet.
    snapshot.reserve(static_cast<std::size_t>(std::count(body.begin(), body.end(), '\n')) + 1);
    std::vector<std::string_view> cells;
    std::size_t rowStart = 0;
    std::size_t rowNumber = 0;
    auto addRow = [&](std::string_view row) {
        ++rowNumber;
        cells.clear();
        std::size_t cellStart = 0;
        for (std::size_t i = 0; i <= row.size(); ++i) {
            if (i == row.size() || row[i] == ',') {
                if (i > cellStart) cells.push_back(row.substr(cellStart, i - cellStart));
                cellStart = i + 1;
            }
        }
        if (cells.size() < 2) {
            platform::Log::Warning("{}", NO_VALUES_WARNING);
            return;
        }
        std::string key;
        DecodeInto(cells[0], key);
        rttr::variant value;
        if (cells.size() == 2 && !forceLists) {
            std::string text;
            DecodeInto(cells[1], text);
            value = std::move(text);
        } else {
            std::vector<std::string> list(cells.size() - 1);
            for (std::size_t c = 1; c < cells.size(); ++c)
                DecodeInto(cells[c], list[c - 1]);
            value = std::move(list);
        }
        auto [at, inserted] = snapshot.try_emplace(std::move(key), std::move(value));
        if (!inserted) {
            platform::Log::Warning("GoogleSheet key {} appears again on row {}: the last row wins.",
                                   at->first, rowNumber);
            at->second = std::move(value);
        }
    };
    for (std::size_t i = 0; i < body.size();) {
        if (std::size_t n = LineBreakAt(body, i)) {
            addRow(body.substr(rowStart, i - rowStart));
            i += n;
            rowStart = i;
        } else {
            ++i;
        }
    }
    // The text after the last line break is a row too (an empty one when the text ends in one).
    addRow(body.substr(rowStart));
    return snapshot;
}

} // namespace common
