#include "common/remoteconfig/SheetParser.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Appends the reformatted `text` to `out`.
platform::Status ReformatInto(std::string_view text, std::string& out) {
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
    return {};
}

} // namespace

platform::Result<std::string> SheetParser::ReformatReturnsInCSV(std::string_view text) {
    std::string out;
    if (text.find(QUOTE) == std::string_view::npos) {
        out.assign(text);
        return out;
    }
    out.reserve(text.size() + text.size() / 8);
    if (platform::Status reformatted = ReformatInto(text, out); !reformatted) return reformatted.GetError();
    return out;
}

std::string SheetParser::DecodeSpecialCharsFromCSV(std::string_view cell) {
    std::string out;
    DecodeInto(cell, out);
    return out;
}

namespace {

// The row and cell split of a reformatted body (which holds no quotes). `onCell(begin, end,
// toDecode)` is called for every non-empty cell, `toDecode` saying whether it holds a character
// decoding may change; `onRow(rowNumber)` after each row, counting from 1. The text after the last
// line break is a row too (an empty one when the text ends in one).
template <typename OnCell, typename OnRow>
void SplitRows(std::string_view body, OnCell&& onCell, OnRow&& onRow) {
    const char* const data = body.data();
    const std::size_t size = body.size();
    std::size_t rowNumber = 0;
    std::size_t cellStart = 0;
    // The second character of a two-character line break is skipped: nothing before `resume`
    // is looked at again.
    std::size_t resume = 0;
    bool toDecode = false;
    auto special = [&](std::size_t i) {
        if (i < resume) return;
        const CharClass kind = CHAR_CLASSES[static_cast<unsigned char>(data[i])];
        if (kind == CharClass::DECODED) {
            toDecode = true;
            return;
        }
        if (i != cellStart) onCell(cellStart, i, toDecode);
        toDecode = false;
        cellStart = i + 1;
        if (kind == CharClass::COMMA) return;
        onRow(++rowNumber);
        if (i + 1 < size && data[i + 1] != data[i] && (data[i + 1] == '\n' || data[i + 1] == '\r'))
            cellStart = i + 2;
        resume = cellStart;
    };
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen characters at a time: most of a sheet is plain text between the separators, and a
    // mask of where the special characters are lets the scan jump from one to the next.
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i opening = _mm_set1_epi8('<');
    for (; i + 16 <= size; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i found = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(chunk, comma), _mm_cmpeq_epi8(chunk, lineFeed)),
            _mm_or_si128(_mm_cmpeq_epi8(chunk, carriageReturn),
                         _mm_or_si128(_mm_cmpeq_epi8(chunk, backslash), _mm_cmpeq_epi8(chunk, opening))));
        for (unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(found)); mask != 0; mask &= mask - 1)
            special(i + static_cast<std::size_t>(std::countr_zero(mask)));
    }
#endif
    for (; i < size; ++i)
        if (CHAR_CLASSES[static_cast<unsigned char>(data[i])] != CharClass::PLAIN) special(i);
    if (size > cellStart) onCell(cellStart, size, toDecode);
    onRow(++rowNumber);
}

} // namespace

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
    SplitRows(
        body,
        [&](std::size_t begin, std::size_t end, bool toDecode) {
            if (used == cells.size()) cells.emplace_back();
            std::string& cell = cells[used++];
            const std::string_view raw = body.substr(begin, end - begin);
            if (toDecode) {
                cell.clear();
                DecodeInto(raw, cell);
            } else {
                cell.assign(raw);
            }
        },
        [&](std::size_t rowNumber) {
            visit(context, std::span<const std::string>(cells.data(), used), rowNumber);
            used = 0;
        });
    return {};
}

platform::Result<Snapshot> SheetParser::ParseCSV(std::string_view text, bool forceLists) {
    // The snapshot's block starts as the body itself, so a plain cell is a piece of it where it
    // stands; a cell that decoding changes is decoded onto the end of the block. Decoding never
    // lengthens a cell, so twice the body is room for all of it and the block never moves while
    // it is read (the untouched half of the reservation costs address space, not memory).
    Snapshot snapshot;
    std::string& block = snapshot.block;
    if (text.find(QUOTE) == std::string_view::npos) {
        block.reserve(text.size() * 2);
        block.assign(text);
    } else {
        block.reserve((text.size() + text.size() / 8) * 2);
        if (platform::Status reformatted = ReformatInto(text, block); !reformatted)
            return reformatted.GetError();
        if (block.capacity() < block.size() * 2) block.reserve(block.size() * 2);
    }
    const std::size_t bodySize = block.size();
    if (bodySize > std::numeric_limits<std::uint32_t>::max() / 2)
        return platform::MakeError("the sheet is too large: " + std::to_string(bodySize) +
                                   " bytes, at most 2 GiB can be read");
    const std::string_view body(block.data(), bodySize);
    // One entry per line break at most, one piece per cell at most: reserving spares the
    // rehashes and copies of a growing sheet.
    const auto rows = static_cast<std::size_t>(std::count(body.begin(), body.end(), '\n')) + 1;
    snapshot.Reserve(rows);
    std::vector<Snapshot::Piece>& pieces = snapshot.pieces;
    pieces.reserve(rows + static_cast<std::size_t>(std::count(body.begin(), body.end(), ',')));
    std::size_t rowStart = 0;
    SplitRows(
        body,
        [&](std::size_t begin, std::size_t end, bool toDecode) {
            if (!toDecode) {
                pieces.push_back(
                    {static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end - begin)});
                return;
            }
            const std::size_t at = block.size();
            DecodeInto(body.substr(begin, end - begin), block);
            pieces.push_back({static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(block.size() - at)});
        },
        [&](std::size_t rowNumber) {
            const std::size_t cells = pieces.size() - rowStart;
            if (cells < 2) {
                platform::Log::Warning("{}", NO_VALUES_WARNING);
                pieces.resize(rowStart);
                return;
            }
            const Snapshot::Piece key = pieces[rowStart];
            bool made = false;
            const std::size_t entry = snapshot.Claim(key, Snapshot::Hash(snapshot.PieceText(key)), made);
            if (!made)
                platform::Log::Warning("GoogleSheet key {} appears again on row {}: the last row wins.",
                                       snapshot.KeyAt(entry), rowNumber);
            Snapshot::EntryData& value = snapshot.entries[entry];
            value.kind = cells == 2 && !forceLists ? Snapshot::Kind::TEXT : Snapshot::Kind::TEXTS;
            value.first = static_cast<std::uint32_t>(rowStart + 1);
            value.count = static_cast<std::uint32_t>(cells - 1);
            rowStart = pieces.size();
        });
    return snapshot;
}

} // namespace common
