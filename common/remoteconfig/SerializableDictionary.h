#pragma once
// A dictionary that survives the object-graph serializer, which writes lists but not maps: before
// serialization its entries are copied into two lists, `_keys` and `_values`, and after
// deserialization the entries are rebuilt from them.
//
// Stored lists can be inconsistent (edited by hand, or written by an older build): a key given
// twice keeps its first value, keys without a value are dropped, and values without a key are
// ignored, each with a warning. Nothing is read past the end of either list.

#include "platform/core/Log.h"

#include <cstddef>
#include <map>
#include <rttr/registration>
#include <string>
#include <utility>
#include <vector>

namespace common {

template <typename TKey, typename TValue> class SerializableDictionary {
public:
    using Map = std::map<TKey, TValue>;
    using iterator = typename Map::iterator;
    using const_iterator = typename Map::const_iterator;

    std::vector<TKey> _keys;
    std::vector<TValue> _values;

    void OnBeforeSerialize() {
        _keys.clear();
        _values.clear();
        _keys.reserve(entries.size());
        _values.reserve(entries.size());
        for (const auto& [key, value] : entries) {
            _keys.push_back(key);
            _values.push_back(value);
        }
    }

    void OnAfterDeserialize() {
        entries.clear();
        const std::size_t paired = std::min(_keys.size(), _values.size());
        for (std::size_t i = 0; i < paired; ++i)
            if (!entries.emplace(_keys[i], _values[i]).second) {
                platform::Log::Warning(
                    "SerializableDictionary: _keys[{0}] repeats an earlier key; the first value is kept", i);
            }
        if (_keys.size() > paired)
            platform::Log::Warning("SerializableDictionary: {0} of {1} keys have no value and were dropped",
                                   _keys.size() - paired, _keys.size());
        if (_values.size() > paired)
            platform::Log::Warning("SerializableDictionary: {0} values have no key and were ignored",
                                   _values.size() - paired);
    }

    // The dictionary itself.
    TValue& operator[](const TKey& key) { return entries[key]; }
    TValue& at(const TKey& key) { return entries.at(key); }
    const TValue& at(const TKey& key) const { return entries.at(key); }
    bool Add(const TKey& key, TValue value) { return entries.emplace(key, std::move(value)).second; }
    bool Remove(const TKey& key) { return entries.erase(key) > 0; }
    bool ContainsKey(const TKey& key) const { return entries.contains(key); }
    bool TryGetValue(const TKey& key, TValue& value) const {
        auto it = entries.find(key);
        if (it == entries.end()) return false;
        value = it->second;
        return true;
    }
    iterator find(const TKey& key) { return entries.find(key); }
    const_iterator find(const TKey& key) const { return entries.find(key); }
    std::size_t Count() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    void Clear() { entries.clear(); }
    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }

    // Registers one instantiation under `name`, so content, the serializer and the console reach
    // its lists and operations. Call it from the RTTR_REGISTRATION block of the class that uses it.
    static void Register(const char* name) {
        using Self = SerializableDictionary<TKey, TValue>;
        rttr::registration::class_<Self>(name)
            .template constructor<>()(rttr::policy::ctor::as_object)
            .property("_keys", &Self::_keys)
            .property("_values", &Self::_values)
            .method("OnBeforeSerialize", &Self::OnBeforeSerialize)
            .method("OnAfterDeserialize", &Self::OnAfterDeserialize)
            .method("ContainsKey", &Self::ContainsKey)
            .method("Remove", &Self::Remove)
            .method("Count", &Self::Count)
            .method("Clear", &Self::Clear);
    }

private:
    Map entries;
};

} // namespace common
