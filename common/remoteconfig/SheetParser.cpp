#include "common/remoteconfig/SheetParser.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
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
    // The common cell has nothing to decode. (A plain loop: find_first_of with a set of two
    // calls memchr once per character.)
    if (std::none_of(cell.begin(), cell.end(), [](char c) { return c == '\\' || c == '<'; })) {
        out.append(cell);
        return;
    }
    // Backslashes go before the markers are read, so a backslash inside "<br>" does not hide it:
    // the markers are matched on what has been written so far, which holds no backslash. Neither
    // marker can overlap the other, and what they decode to starts neither, so one pass gives
    // what replacing every "<br>" and then every "<c>" would.
    const std::size_t base = out.size();
    for (char c : cell) {
        if (c == '\\') continue;
        out.push_back(c);
        if (c != '>') continue;
        const std::string_view written = std::string_view(out).substr(base);
        if (written.ends_with("<br>")) {
            out.resize(out.size() - 4);
            out.push_back('\n');
        } else if (written.ends_with("<c>")) {
            out.resize(out.size() - 3);
            out.push_back(',');
        }
    }
}

// What the row scan does on a character of the reformatted text.
enum class CharClass : unsigned char { PLAIN, DECODED, COMMA, BREAK };

constexpr std::array<CharClass, 256> CHAR_CLASSES = [] {
    std::array<CharClass, 256> classes{};
    classes[static_cast<unsigned char>('\\')] = CharClass::DECODED;
    classes[static_cast<unsigned char>('<')] = CharClass::DECODED;
    classes[static_cast<unsigned char>(',')] = CharClass::COMMA;
    classes[static_cast<unsigned char>('\n')] = CharClass::BREAK;
    classes[static_cast<unsigned char>('\r')] = CharClass::BREAK;
    return classes;
}();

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

// The row (counting from 1) of the quote at text[at]: only the line breaks outside quotes end a
// row. Counted only when a quote is left open, so the scan itself does not stop at every break.
std::size_t RowOfQuote(std::string_view text, std::size_t at) {
    std::size_t row = 1;
    bool inside = false;
    for (std::size_t i = 0; i < at; ++i) {
        if (text[i] == QUOTE) {
            if (i + 1 < text.size() && text[i + 1] == QUOTE)
                ++i;
            else
                inside = !inside;
        } else if (!inside) {
            if (std::size_t n = LineBreakAt(text, i)) {
                i += n - 1;
                ++row;
            }
        }
    }
    return row;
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
    std::size_t openedAt = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Outside quotes everything but a quote is copied as it stands, up to the next quote in
        // one piece.
        if (!inside) {
            const void* quote = std::memchr(text.data() + i, QUOTE, text.size() - i);
            const std::size_t until =
                quote == nullptr ? text.size()
                                 : static_cast<std::size_t>(static_cast<const char*>(quote) - text.data());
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
            openedAt = i;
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
                                   std::to_string(RowOfQuote(text, openedAt)) + " is never closed");
    return out;
}

std::string SheetParser::DecodeSpecialCharsFromCSV(std::string_view cell) {
    std::string out;
    DecodeInto(cell, out);
    return out;
}

platform::Status SheetParser::ScanRows(std::string_view text, RowVisitor visit, void* context) {
    // A sheet without quotes needs no reformatting, so the downloaded text is read in place.
    std::string reformattedText;
    std::string_view body = text;
    if (text.find(QUOTE) != std::string_view::npos) {
        platform::Result<std::string> reformatted = ReformatReturnsInCSV(text);
        if (!reformatted) return reformatted.GetError();
        reformattedText = std::move(reformatted).Value();
        body = reformattedText;
    }
    // The decoded cells of the current row live in `cells`, whose texts keep their capacity from
    // row to row: a sheet of short cells allocates nothing per row once the widest row was seen.
    std::vector<std::string> cells;
    std::size_t used = 0;
    std::size_t rowNumber = 0;
    const char* const data = body.data();
    const std::size_t size = body.size();
    std::size_t cellStart = 0;
    // Whether the current cell holds a character decoding may change; the body holds no quotes
    // any more, so a cell without one is its own text.
    bool toDecode = false;
    auto endCell = [&](std::size_t at) {
        if (at == cellStart) return;
        if (used == cells.size()) cells.emplace_back();
        std::string& cell = cells[used++];
        const std::string_view raw(data + cellStart, at - cellStart);
        if (toDecode) {
            cell.clear();
            DecodeInto(raw, cell);
        } else {
            cell.assign(raw);
        }
    };
    auto endRow = [&](std::size_t at) {
        endCell(at);
        ++rowNumber;
        visit(context, std::span<const std::string>(cells.data(), used), rowNumber);
        used = 0;
    };
    for (std::size_t i = 0; i < size; ++i) {
        const CharClass kind = CHAR_CLASSES[static_cast<unsigned char>(data[i])];
        if (kind == CharClass::PLAIN) continue;
        if (kind == CharClass::DECODED) {
            toDecode = true;
        } else if (kind == CharClass::COMMA) {
            endCell(i);
            cellStart = i + 1;
            toDecode = false;
        } else {
            endRow(i);
            if (i + 1 < size && data[i + 1] != data[i] && (data[i + 1] == '\n' || data[i + 1] == '\r')) ++i;
            cellStart = i + 1;
            toDecode = false;
        }
    }
    // The text after the last line break is a row too (an empty one when the text ends in one).
    endRow(size);
    return {};
}

platform::Result<Snapshot> SheetParser::ParseCSV(std::string_view text, bool forceLists) {
    struct Building {
        Snapshot snapshot;
        bool forceLists;
    } building{{}, forceLists};
    // One entry per line break at most: reserving spares the rehashes of a growing sheet.
    building.snapshot.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    const platform::Status scanned = ScanRows(
        text,
        [](void* context, std::span<const std::string> cells, std::size_t rowNumber) {
            Building& b = *static_cast<Building*>(context);
            if (cells.size() < 2) {
                platform::Log::Warning("{}", NO_VALUES_WARNING);
                return;
            }
            rttr::variant value;
            if (cells.size() == 2 && !b.forceLists)
                value = cells[1];
            else
                value = std::vector<std::string>(cells.begin() + 1, cells.end());
            auto [at, inserted] = b.snapshot.try_emplace(cells[0], std::move(value));
            if (!inserted) {
                platform::Log::Warning("GoogleSheet key {} appears again on row {}: the last row wins.",
                                       at->first, rowNumber);
                at->second = std::move(value);
            }
        },
        &building);
    if (!scanned) return scanned.GetError();
    return std::move(building.snapshot);
}

} // namespace common
