#pragma once
// A configuration snapshot: key to value, where a value is a text (std::string), a list of texts
// (std::vector<std::string>), a list of values (std::vector<rttr::variant>) or, from sources other
// than the spreadsheet, a map of the same shape (Snapshot). Keys are case-sensitive.
//
// A sheet of 50,000 rows is read on every download, so the snapshot is laid out flat: every key
// and every text lives in one character block, each value is a run of (offset, length) pieces
// into it, and keys are found through an open-addressing table of entry numbers. Values that are
// not texts (a data object's field values, lists of values, maps) sit beside the block as
// reflected values. Reading a value through find/at/iteration hands out an rttr::variant of the
// value's own type (a text as std::string, a list of texts as std::vector<std::string>); the
// typed readers (Find, IsText, Text, Count, Item) read the block without making one.

#include "platform/core/Result.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <rttr/variant.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace common {

class SheetParser;

class Snapshot {
public:
    using Entry = std::pair<std::string_view, rttr::variant>;

    // Entries in the order their keys were first added; a key set again keeps its place.
    class const_iterator {
    public:
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using iterator_category = std::input_iterator_tag;
        // The entry is made on reading, so -> hands out a holder of it.
        struct Arrow {
            Entry entry;
            const Entry* operator->() const { return &entry; }
        };

        const_iterator() = default;
        Entry operator*() const { return owner->EntryAt(index); }
        Arrow operator->() const { return Arrow{owner->EntryAt(index)}; }
        const_iterator& operator++() {
            ++index;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++index;
            return before;
        }
        bool operator==(const const_iterator& other) const { return index == other.index; }
        // The entry's number, for the typed readers.
        std::size_t Index() const { return index; }

    private:
        friend class Snapshot;
        const_iterator(const Snapshot* o, std::size_t i) : owner(o), index(i) {}
        const Snapshot* owner = nullptr;
        std::size_t index = 0;
    };
    using iterator = const_iterator;

    Snapshot() = default;
    // Entries as a map literal gives them; a key given twice keeps its first value.
    Snapshot(std::initializer_list<std::pair<std::string_view, rttr::variant>> entries);

    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    void clear();

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, entries.size()}; }
    const_iterator find(std::string_view key) const;
    bool contains(std::string_view key) const { return Lookup(key, Hash(key)) != NONE; }
    // The value of `key`; throws std::out_of_range when there is none, as a map does.
    rttr::variant at(std::string_view key) const;

    // Sets `key`, replacing what it held. Texts and lists of texts go into the block.
    void Set(std::string_view key, const rttr::variant& value);
    void SetText(std::string_view key, std::string_view text);
    void SetTexts(std::string_view key, const std::vector<std::string>& texts);
    // Adds `key` only when it is not there yet (as a map's emplace); false when it was.
    bool Add(std::string_view key, const rttr::variant& value);

    // The typed readers, by entry number (an iterator's Index(), or Find's answer).
    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);
    std::size_t Find(std::string_view key) const { return Lookup(key, Hash(key)); }
    std::string_view KeyAt(std::size_t entry) const;
    // Whether the entry's value is one text, or a list of texts (its Count items).
    bool IsText(std::size_t entry) const { return entries[entry].kind == Kind::TEXT; }
    bool IsTexts(std::size_t entry) const { return entries[entry].kind == Kind::TEXTS; }
    std::string_view Text(std::size_t entry) const { return Item(entry, 0); }
    std::size_t Count(std::size_t entry) const { return entries[entry].count; }
    std::string_view Item(std::size_t entry, std::size_t item) const;
    // The value as an rttr::variant of its own type.
    rttr::variant ValueAt(std::size_t entry) const;

    // As the console shows and takes it: an object of texts, lists of texts and, for values
    // that are neither, their JSON form (null when they have none). Read back, numbers and
    // booleans become texts, as a sheet would give them; objects become maps.
    nlohmann::json ToJson() const;
    static platform::Result<Snapshot> FromJson(const nlohmann::json& value, const std::string& fieldPath);

private:
    friend class SheetParser;

    enum class Kind : std::uint8_t { TEXT, TEXTS, VALUE };
    struct Piece {
        std::uint32_t offset;
        std::uint32_t length;
    };
    struct Slot {
        std::uint32_t entryPlusOne; // 0: free
        std::uint32_t hash;
    };
    struct EntryData {
        Piece key;
        std::uint32_t first; // first piece of a text value, or the index into `values`
        std::uint32_t count; // pieces of a text value
        Kind kind;
    };

    static std::uint32_t Hash(std::string_view key);
    std::string_view PieceText(Piece piece) const {
        return std::string_view(block).substr(piece.offset, piece.length);
    }
    Piece Append(std::string_view text);
    std::size_t Lookup(std::string_view key, std::uint32_t hash) const;
    // The entry of `key`, made (with no value yet) when there is none; `made` says which.
    std::size_t Claim(Piece key, std::uint32_t hash, bool& made);
    std::size_t ClaimText(std::string_view key, bool& made);
    void StoreValue(std::size_t entry, const rttr::variant& value);
    void StoreText(std::size_t entry, std::string_view text);
    void StoreTexts(std::size_t entry, const std::vector<std::string>& texts);
    // Room for `count` entries without growing the table.
    void Reserve(std::size_t count);
    void Grow(std::size_t slotCount);
    Entry EntryAt(std::size_t entry) const { return {KeyAt(entry), ValueAt(entry)}; }

    std::string block;
    std::vector<Piece> pieces;
    std::vector<EntryData> entries;
    std::vector<Slot> slots; // a power of two in size, at most half full
    std::vector<rttr::variant> values;
};

} // namespace common
