#pragma once
// A dictionary that content and saves can carry: besides its entries it keeps two parallel
// lists, `_keys` and `_values`, refilled from the entries before serialization and read back into
// them after it. Lists written by hand or damaged on disk may disagree (a key given twice, fewer
// values than keys): what is consistent is restored, the rest is reported and left out, and the
// lists are rewritten to match what was kept.

#include "platform/core/Log.h"

#include <cstddef>
#include <fmt/format.h>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace common {

template <typename TKey, typename TValue> class SerializableDictionary {
public:
    using Entry = std::pair<TKey, TValue>;

    // --- dictionary operations (entries keep the order they were added in) ---
    bool ContainsKey(const TKey& key) const { return IndexOf(key) != NOT_FOUND; }
    // Null when the key is absent.
    TValue* Find(const TKey& key) {
        const std::size_t i = IndexOf(key);
        return i == NOT_FOUND ? nullptr : &entries[i].second;
    }
    const TValue* Find(const TKey& key) const {
        const std::size_t i = IndexOf(key);
        return i == NOT_FOUND ? nullptr : &entries[i].second;
    }
    // False (and no change) when the key is already there.
    bool Add(TKey key, TValue value) {
        if (ContainsKey(key)) return false;
        Restore();
        index.emplace(key, entries.size());
        entries.emplace_back(std::move(key), std::move(value));
        return true;
    }
    void Set(const TKey& key, TValue value) {
        if (TValue* found = Find(key))
            *found = std::move(value);
        else
            Add(key, std::move(value));
    }
    bool Remove(const TKey& key) {
        const std::size_t i = IndexOf(key);
        if (i == NOT_FOUND) return false;
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        Reindex();
        return true;
    }
    void Clear() {
        Restore();
        entries.clear();
        index.clear();
    }
    std::size_t Count() const {
        Restore();
        return entries.size();
    }
    const std::vector<Entry>& Entries() const {
        Restore();
        return entries;
    }

    // --- serialization ---
    void OnBeforeSerialize() {
        Restore();
        _keys.clear();
        _values.clear();
        for (const Entry& e : entries) {
            _keys.push_back(e.first);
            _values.push_back(e.second);
        }
    }
    void OnAfterDeserialize() {
        entries.clear();
        index.clear();
        pendingRestore = false;
        for (std::size_t i = 0; i < _keys.size(); ++i) {
            if (i >= _values.size()) {
                platform::Log::Warning(
                    "serialized dictionary: {0} of its {1} keys have no value; they are left out",
                    _keys.size() - _values.size(), _keys.size());
                break;
            }
            if (index.count(_keys[i]) != 0) {
                platform::Log::Warning(
                    "serialized dictionary: the key {0} is given again; its first value is kept",
                    KeyText(_keys[i]));
                continue;
            }
            index.emplace(_keys[i], entries.size());
            entries.emplace_back(_keys[i], _values[i]);
        }
        if (_values.size() > _keys.size())
            platform::Log::Warning("serialized dictionary: {0} values have no key; they are left out",
                                   _values.size() - _keys.size());
        OnBeforeSerialize();
    }

    // The two lists as reflection reads and writes them: setting either restores the entries at
    // their next use, so content may set the lists in any order.
    const std::vector<TKey>& GetKeys() const {
        Sync();
        return _keys;
    }
    void SetKeys(const std::vector<TKey>& value) {
        _keys = value;
        pendingRestore = true;
    }
    const std::vector<TValue>& GetValues() const {
        Sync();
        return _values;
    }
    void SetValues(const std::vector<TValue>& value) {
        _values = value;
        pendingRestore = true;
    }

    std::vector<TKey> _keys;
    std::vector<TValue> _values;

private:
    static constexpr std::size_t NOT_FOUND = static_cast<std::size_t>(-1);

    static std::string KeyText(const TKey& key) {
        if constexpr (fmt::is_formattable<TKey>::value)
            return fmt::format("{}", key);
        else
            return "(a key)";
    }
    std::size_t IndexOf(const TKey& key) const {
        Restore();
        auto found = index.find(key);
        return found == index.end() ? NOT_FOUND : found->second;
    }
    void Reindex() {
        index.clear();
        for (std::size_t i = 0; i < entries.size(); ++i)
            index.emplace(entries[i].first, i);
    }
    // Lists set through reflection become the entries when the dictionary is next used.
    void Restore() const {
        if (pendingRestore) const_cast<SerializableDictionary*>(this)->OnAfterDeserialize();
    }
    // Lists read through reflection show the entries; lists just set show as they were set (a
    // reader that fills one list after reading the other must not restore half of the pair).
    void Sync() const {
        if (!pendingRestore) const_cast<SerializableDictionary*>(this)->OnBeforeSerialize();
    }

    std::vector<Entry> entries;
    std::unordered_map<TKey, std::size_t> index;
    bool pendingRestore = false;
};

} // namespace common
