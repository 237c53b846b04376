// The bytes are a downloaded sheet. The scanner's snapshot is checked against a reference made
// the slow way (the reformatting in its three separate steps, rows and cells split with regular
// expressions) for short inputs, and an unterminated quote must be exactly what makes the scan
// fail. Every snapshot is then bound onto data objects with fields of every supported kind.
#include "common/remoteconfig/AbstractData.h"
#include "common/remoteconfig/SheetParser.h"
#include "game/battle/BalanceData.h"
#include "platform/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <regex>
#include <rttr/registration>
#include <string>
#include <unordered_map>
#include <vector>

namespace fuzz {

enum class Mood { CALM, STORMY };

// Element type of EveryKindData::cargo. Its constructor is registered with as_object, so
// reflection creates it as a plain value, as a vector of Cargo needs, and not behind a shared
// pointer.
struct Cargo {
    int crates = 0;
    std::string port;
    RTTR_ENABLE()
};

class EveryKindData : public common::AbstractData {
public:
    int count = 0;
    unsigned ships = 0;
    long long gold = 0;
    float speed = 0;
    double ratio = 0;
    bool enabled = false;
    std::string title;
    Mood mood = Mood::CALM;
    std::vector<int> levels;
    std::vector<std::string> names;
    std::vector<Cargo> cargo;
    std::map<std::string, float> prices;
    RTTR_ENABLE(common::AbstractData)
};

} // namespace fuzz

RTTR_REGISTRATION {
    using namespace rttr;
    using namespace fuzz;
    registration::enumeration<Mood>("FuzzMood")(value("CALM", Mood::CALM), value("STORMY", Mood::STORMY));
    registration::class_<Cargo>("FuzzCargo")
        .constructor<>()(policy::ctor::as_object)
        .property("crates", &Cargo::crates)
        .property("port", &Cargo::port);
    registration::class_<EveryKindData>("FuzzEveryKindData")
        .property("count", &EveryKindData::count)
        .property("ships", &EveryKindData::ships)
        .property("gold", &EveryKindData::gold)
        .property("speed", &EveryKindData::speed)
        .property("ratio", &EveryKindData::ratio)
        .property("enabled", &EveryKindData::enabled)
        .property("title", &EveryKindData::title)
        .property("mood", &EveryKindData::mood)
        .property("levels", &EveryKindData::levels)
        .property("names", &EveryKindData::names)
        .property("cargo", &EveryKindData::cargo)
        .property("prices", &EveryKindData::prices);
}

namespace {

// In bytes. The cell expression looks ahead to the end of the row at each comma, so its cost grows
// much faster than the row. Longer inputs skip the comparison but are still parsed and bound.
constexpr std::size_t REFERENCE_LIMIT = 256;

// The search resumes after the inserted text, so a replacement is never replaced again. The text
// searched for must not be empty, or the loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The reformatting as three separate steps; `open` tells whether a quote was left open.
std::string ReferenceReformat(std::string text, bool& open) {
    // Doubled quotes go first, so that they don't open or close a quoted part in the loop below.
    // Three quotes in a row become an apostrophe and one quote, which leaves the text open.
    ReplaceAll(text, "\"\"", "'");
    open = false;
    if (text.find('"') == std::string::npos) return text;
    std::string out;
    for (char c : text) {
        // Quotes only switch the state and are dropped. Separators inside them become markers that
        // the later splitting does not see: k,"a,b" turns into k,a<c>b, which is two cells and not
        // three.
        if (c == '"') {
            open = !open;
        } else if (!open) {
            out.push_back(c);
        } else if (c == '\n') {
            out += "<br>";
        } else if (c == ',') {
            out += "<c>";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// The order matters: backslashes go before the markers are turned back, so <b\r> first becomes
// <br> and then a line break. A cell of nothing but quotes gives an empty text.
std::string ReferenceDecode(std::string cell) {
    const std::size_t first = cell.find_first_not_of('"');
    cell = first == std::string::npos ? std::string() : cell.substr(first);
    while (!cell.empty() && cell.back() == '"')
        cell.pop_back();
    std::erase(cell, '\\');
    ReplaceAll(cell, "<br>", "\n");
    ReplaceAll(cell, "<c>", ",");
    return cell;
}

// Gives one part more than there are separators, keeping empty ones: "a,,b" yields "a", "" and
// "b", and an empty text yields one empty part.
std::vector<std::string> Split(const std::string& text, const std::regex& separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), separator); it != std::sregex_iterator();
         ++it) {
        parts.push_back(text.substr(from, static_cast<std::size_t>(it->position()) - from));
        from = static_cast<std::size_t>(it->position() + it->length());
    }
    parts.push_back(text.substr(from));
    return parts;
}

using ReferenceSnapshot = std::unordered_map<std::string, rttr::variant>;

ReferenceSnapshot ReferenceParse(const std::string& reformatted, bool forceLists) {
    // The two-character line ends stand first because the expression takes the first alternative
    // that matches; otherwise "\r\n" would count as two breaks.
    static const std::regex lines("\r\n|\n\r|\n|\r");
    static const std::regex cells(",(?=(?:[^\"]*\"[^\"]*\")*(?![^\"]*\"))");
    ReferenceSnapshot snapshot;
    for (const std::string& row : Split(reformatted, lines)) {
        std::vector<std::string> kept;
        // Empty cells are dropped before counting, so "k,,v" is a key with one value.
        for (std::string& cell : Split(row, cells))
            if (!cell.empty()) kept.push_back(std::move(cell));
        if (kept.size() < 2) continue;
        const std::string key = ReferenceDecode(kept[0]);
        // With forceLists off, "k,a" stores the text "a"; with it on, a list holding only "a".
        // Three or more cells make a list either way.
        if (kept.size() == 2 && !forceLists) {
            // Assignment lets a later row with the same decoded key replace the earlier one.
            snapshot[key] = ReferenceDecode(kept[1]);
        } else {
            std::vector<std::string> list;
            for (std::size_t i = 1; i < kept.size(); ++i)
                list.push_back(ReferenceDecode(kept[i]));
            snapshot[key] = std::move(list);
        }
    }
    return snapshot;
}

// A text never equals a one-element list, so a parser that ignored forceLists would be caught.
// Values of other types count as different.
bool SameValue(const rttr::variant& a, const rttr::variant& b) {
    if (a.is_type<std::string>() && b.is_type<std::string>())
        return a.get_value<std::string>() == b.get_value<std::string>();
    using Texts = std::vector<std::string>;
    if (a.is_type<Texts>() && b.is_type<Texts>()) return a.get_value<Texts>() == b.get_value<Texts>();
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::Log::SetConsoleEnabled(false);
        platform::Log::SetCaptureLimit(64);
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const bool forceLists = (data[0] & 1) != 0;
    // Built from a length, so zero bytes inside the sheet reach the parser.
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    platform::Result<common::Snapshot> parsed = common::SheetParser::ParseCSV(text, forceLists);
    if (text.size() <= REFERENCE_LIMIT) {
        bool open = false;
        const std::string reformatted = ReferenceReformat(text, open);
        if (parsed.Ok() == open) std::abort(); // an unterminated quote, and only that, fails
        if (parsed.Ok()) {
            const ReferenceSnapshot expected = ReferenceParse(reformatted, forceLists);
            // Equal sizes, together with finding each expected key below, prove that the parser
            // has no extra entries.
            if (expected.size() != parsed.Value().size()) std::abort();
            for (const auto& [key, value] : expected) {
                auto it = parsed.Value().find(key);
                if (it == parsed.Value().end() || !SameValue(value, it->second)) std::abort();
            }
        }
    }
    if (!parsed) return 0;
    fuzz::EveryKindData everyKind;
    everyKind.BindFromSnapshot(parsed.Value());
    game::BalanceData balance;
    balance.BindFromSnapshot(parsed.Value());
    (void)balance.SpawnInterval();
    (void)balance.StageHealth(50);
    // A snapshot read back from a bound object binds again without loss.
    fuzz::EveryKindData copy;
    copy.BindFromSnapshot(everyKind.GetSnapshot());
    // These three fields must survive the trip through GetSnapshot exactly. The others are bound
    // without being compared.
    if (copy.levels != everyKind.levels || copy.names != everyKind.names || copy.title != everyKind.title)
        std::abort();
    return 0;
}
