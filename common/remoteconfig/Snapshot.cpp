/*
 * Stores keys with a text, a list of texts or some other variant in a few flat arrays. All text
 * sits in the one string `block`; a piece is an offset and length into it, and an entry holds its
 * key's piece plus either a run of `pieces` or an index into `values`. A write first finds or
 * makes the entry through the hash table `slots`, then a Store method fills it in. Replaced text
 * stays in `block` until clear(). Views handed out point into `block`, so a later write can leave
 * them dangling.
 */
#include "common/remoteconfig/Snapshot.h"

#include "platform/reflect/JsonValue.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace common {

namespace {

// Must be a power of two: probing wraps with `size - 1` as a bit mask, and growth only ever
// doubles.
constexpr std::size_t FIRST_SLOTS = 16;
// Pieces keep offsets and lengths in 32 bits, so the block may not outgrow them.
constexpr std::size_t BLOCK_LIMIT = std::numeric_limits<std::uint32_t>::max();

// Numbers and booleans become their JSON text, so 3 is read as "3" and ToJson later writes a
// string. Null gives an invalid variant, and a nested object becomes a Snapshot of its own through
// FromJson, which calls back here for its values.
platform::Result<rttr::variant> ValueFromJson(const nlohmann::json& value, const std::string& at) {
    if (value.is_null()) return rttr::variant();
    if (value.is_string()) return rttr::variant(value.get<std::string>());
    if (value.is_number() || value.is_boolean()) return rttr::variant(value.dump());
    if (value.is_object()) {
        platform::Result<Snapshot> map = Snapshot::FromJson(value, at);
        if (!map) return map.GetError();
        return rttr::variant(std::move(map).Value());
    }
    if (value.size() > platform::JsonValue::MAX_LIST_LENGTH)
        return platform::MakeError(at + ": a list of " + std::to_string(value.size()) +
                                   " values is longer than " +
                                   std::to_string(platform::JsonValue::MAX_LIST_LENGTH));
    // An empty list passes this test too and becomes an empty list of texts. A list such as [1, 2]
    // does not: it is kept as a list of variants holding "1" and "2".
    if (std::all_of(value.begin(), value.end(), [](const nlohmann::json& item) { return item.is_string(); }))
        return rttr::variant(value.get<std::vector<std::string>>());
    std::vector<rttr::variant> items;
    items.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // The path grows with the nesting, so an error names the exact item, as in "config.a[2]".
        platform::Result<rttr::variant> item = ValueFromJson(value[i], at + "[" + std::to_string(i) + "]");
        if (!item) return item.GetError();
        items.push_back(std::move(item).Value());
    }
    return rttr::variant(std::move(items));
}

} // namespace

// Goes through Add, so a key listed twice keeps its first value.
Snapshot::Snapshot(std::initializer_list<std::pair<std::string_view, rttr::variant>> list) {
    Reserve(list.size());
    for (const auto& [key, value] : list)
        Add(key, value);
}

void Snapshot::clear() {
    block.clear();
    pieces.clear();
    entries.clear();
    slots.clear();
    values.clear();
}

// Folds the upper half into the lower, so both halves of a 64-bit hash count in the 32 bits a slot
// stores.
std::uint32_t Snapshot::Hash(std::string_view key) {
    const std::size_t full = std::hash<std::string_view>{}(key);
    return static_cast<std::uint32_t>(full ^ (full >> 32));
}

Snapshot::Piece Snapshot::Append(std::string_view text) {
    // Subtracting from the limit, rather than adding the two sizes, keeps the test itself from
    // overflowing.
    if (text.size() > BLOCK_LIMIT - block.size())
        throw std::length_error("a configuration snapshot holds at most 4 GiB of text");
    const Piece piece{static_cast<std::uint32_t>(block.size()), static_cast<std::uint32_t>(text.size())};
    block.append(text);
    return piece;
}

// Linear probing: a free slot proves the key absent. The loop ends because Claim keeps at least
// half the slots free. Comparing the stored hash first avoids most text comparisons.
std::size_t Snapshot::Lookup(std::string_view key, std::uint32_t hash) const {
    if (slots.empty()) return NONE;
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot slot = slots[i];
        if (slot.entryPlusOne == 0) return NONE;
        if (slot.hash == hash && PieceText(entries[slot.entryPlusOne - 1].key) == key)
            return slot.entryPlusOne - 1;
    }
}

// Keeps two slots per expected key: for 20 keys, `wanted` goes 16, 32, 64, the first power of two
// that is at least 40. The table never shrinks here.
void Snapshot::Reserve(std::size_t count) {
    std::size_t wanted = FIRST_SLOTS;
    while (wanted < count * 2)
        wanted *= 2;
    if (wanted > slots.size()) Grow(wanted);
    entries.reserve(count);
}

// Rebuilds the table from the entries alone. Entries do not move, so entry indexes held by callers
// stay good, and since their keys are already distinct, finding a free slot needs no text
// comparison.
void Snapshot::Grow(std::size_t slotCount) {
    slots.assign(slotCount, Slot{0, 0});
    const std::size_t mask = slotCount - 1;
    for (std::size_t e = 0; e < entries.size(); ++e) {
        const std::uint32_t hash = Hash(PieceText(entries[e].key));
        std::size_t i = hash & mask;
        while (slots[i].entryPlusOne != 0)
            i = (i + 1) & mask;
        slots[i] = Slot{static_cast<std::uint32_t>(e + 1), hash};
    }
}

// The key's text must already be in `block`. A new entry starts as an empty text, and the caller
// has to fill in its kind, first and count.
std::size_t Snapshot::Claim(Piece key, std::uint32_t hash, bool& made) {
    const std::string_view text = PieceText(key);
    // Growing comes before probing, since the slot found below must belong to the final table.
    // With 16 slots the eighth key still fits (16 > 16 is false), while the ninth doubles the
    // table to 32.
    if (slots.empty() || (entries.size() + 1) * 2 > slots.size())
        Grow(slots.empty() ? FIRST_SLOTS : slots.size() * 2);
    const std::size_t mask = slots.size() - 1;
    std::size_t i = hash & mask;
    for (;; i = (i + 1) & mask) {
        const Slot slot = slots[i];
        if (slot.entryPlusOne == 0) break;
        if (slot.hash == hash && PieceText(entries[slot.entryPlusOne - 1].key) == text) {
            made = false;
            return slot.entryPlusOne - 1;
        }
    }
    if (entries.size() >= std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("a configuration snapshot holds at most 2^32 - 1 keys");
    entries.push_back(EntryData{key, 0, 0, Kind::TEXT});
    // The size after the push is the new index plus one, which leaves 0 to mean a free slot.
    slots[i] = Slot{static_cast<std::uint32_t>(entries.size()), hash};
    made = true;
    return entries.size() - 1;
}

// Looks the key up before appending it, so setting an existing key again does not add another copy
// of its text to the block.
std::size_t Snapshot::ClaimText(std::string_view key, bool& made) {
    const std::uint32_t hash = Hash(key);
    if (const std::size_t found = Lookup(key, hash); found != NONE) {
        made = false;
        return found;
    }
    return Claim(Append(key), hash, made);
}

// Strings and lists of strings are unpacked into the block; any other type is kept whole in
// `values`.
void Snapshot::StoreValue(std::size_t entry, const rttr::variant& value) {
    if (value.is_type<std::string>()) {
        StoreText(entry, value.get_value<std::string>());
        return;
    }
    if (value.is_type<std::vector<std::string>>()) {
        StoreTexts(entry, value.get_value<std::vector<std::string>>());
        return;
    }
    EntryData& data = entries[entry];
    // An entry that already holds a variant reuses its place, so repeated sets do not lengthen
    // `values`.
    if (data.kind == Kind::VALUE) {
        values[data.first] = value;
        return;
    }
    data.kind = Kind::VALUE;
    data.first = static_cast<std::uint32_t>(values.size());
    data.count = 0;
    values.push_back(value);
}

void Snapshot::Set(std::string_view key, const rttr::variant& value) {
    bool made = false;
    StoreValue(ClaimText(key, made), value);
}

// An existing key keeps its value and the result is false; Set overwrites instead.
bool Snapshot::Add(std::string_view key, const rttr::variant& value) {
    bool made = false;
    const std::size_t entry = ClaimText(key, made);
    if (made) StoreValue(entry, value);
    return made;
}

void Snapshot::SetText(std::string_view key, std::string_view text) {
    bool made = false;
    StoreText(ClaimText(key, made), text);
}

void Snapshot::SetTexts(std::string_view key, const std::vector<std::string>& texts) {
    bool made = false;
    StoreTexts(ClaimText(key, made), texts);
}

void Snapshot::StoreText(std::size_t entry, std::string_view text) {
    const Piece piece = Append(text);
    EntryData& data = entries[entry];
    data.kind = Kind::TEXT;
    // Taken before the push below, so it is the index the new piece is about to get.
    data.first = static_cast<std::uint32_t>(pieces.size());
    data.count = 1;
    pieces.push_back(piece);
}

void Snapshot::StoreTexts(std::size_t entry, const std::vector<std::string>& texts) {
    // The list's pieces are pushed one after another from here, so item k is found at `first + k`.
    // An empty list stores a count of 0, and `first` is then never followed.
    const std::size_t first = pieces.size();
    for (const std::string& text : texts)
        pieces.push_back(Append(text));
    EntryData& data = entries[entry];
    data.kind = Kind::TEXTS;
    data.first = static_cast<std::uint32_t>(first);
    data.count = static_cast<std::uint32_t>(texts.size());
}

Snapshot::const_iterator Snapshot::find(std::string_view key) const {
    const std::size_t entry = Find(key);
    return entry == NONE ? end() : const_iterator(this, entry);
}

// Builds a fresh copy of the value on every call and throws on an unknown key, where find returns
// end().
rttr::variant Snapshot::at(std::string_view key) const {
    const std::size_t entry = Find(key);
    if (entry == NONE) throw std::out_of_range("the snapshot has no key \"" + std::string(key) + "\"");
    return ValueAt(entry);
}

std::string_view Snapshot::KeyAt(std::size_t entry) const {
    return PieceText(entries[entry].key);
}

std::string_view Snapshot::Item(std::size_t entry, std::size_t item) const {
    const EntryData& data = entries[entry];
    // For a variant entry `first` indexes `values`, so it must not be used on `pieces`. An index
    // past the end gives an empty view, which looks the same as an empty text.
    if (data.kind == Kind::VALUE || item >= data.count) return {};
    return PieceText(pieces[data.first + item]);
}

rttr::variant Snapshot::ValueAt(std::size_t entry) const {
    const EntryData& data = entries[entry];
    switch (data.kind) {
    case Kind::TEXT:
        return std::string(Text(entry));
    case Kind::TEXTS: {
        std::vector<std::string> texts;
        texts.reserve(data.count);
        for (std::size_t i = 0; i < data.count; ++i)
            texts.emplace_back(Item(entry, i));
        return texts;
    }
    case Kind::VALUE:
        break;
    }
    return values[data.first];
}

nlohmann::json Snapshot::ToJson() const {
    nlohmann::json out = nlohmann::json::object();
    for (std::size_t e = 0; e < entries.size(); ++e) {
        // Indexing creates the member as null, and it stays null when the variant is invalid or
        // cannot be written.
        nlohmann::json& item = out[std::string(KeyAt(e))];
        if (IsText(e)) {
            item = std::string(Text(e));
        } else if (IsTexts(e)) {
            item = nlohmann::json::array();
            for (std::size_t i = 0; i < Count(e); ++i)
                item.push_back(std::string(Item(e, i)));
        } else if (const rttr::variant& value = values[entries[e].first]; value.is_valid()) {
            platform::Result<nlohmann::json> written = platform::JsonValue::Write(value);
            if (written) item = std::move(written).Value();
        }
    }
    return out;
}

// The first value that fails ends the read with its error, and the partly filled snapshot is
// discarded.
platform::Result<Snapshot> Snapshot::FromJson(const nlohmann::json& value, const std::string& fieldPath) {
    if (!value.is_object())
        return platform::MakeError(fieldPath + ": expected an object of keys to values, got " +
                                   std::string(value.type_name()));
    Snapshot out;
    out.Reserve(value.size());
    for (auto it = value.begin(); it != value.end(); ++it) {
        platform::Result<rttr::variant> item = ValueFromJson(it.value(), fieldPath + "." + it.key());
        if (!item) return item.GetError();
        out.Set(it.key(), item.Value());
    }
    return out;
}

} // namespace common
