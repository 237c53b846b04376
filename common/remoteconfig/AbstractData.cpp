/*
 * Converts loosely typed snapshot values into the exact types of an object's registered fields,
 * and reads those fields back into a snapshot. BindFromSnapshot hands each matching value to
 * BindValue, which sends lists to CastSequence, maps to CastAssociative and single values to
 * Converted. The two container casts pass their items to CastObject, which builds a record from a
 * map and calls BindValue again for the record's fields, so nested data is handled by recursion.
 * Text is parsed in FromText. Errors travel up as Result values until a loop over properties logs
 * them and goes on to the next field.
 */
#include "common/remoteconfig/AbstractData.h"

#include "platform/core/Log.h"
#include "platform/reflect/JsonValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace common {

namespace {

using platform::MakeError;
using platform::Result;

// Serves error messages only. Text, map and list get short names here; other types are named by
// JsonValue.
std::string TypeName(const rttr::type& type) {
    if (type == rttr::type::get<std::string>()) return "string";
    if (type == rttr::type::get<Snapshot>()) return "map";
    if (type == rttr::type::get<std::vector<rttr::variant>>()) return "list";
    return platform::JsonValue::TypeName(type);
}

// Returns a view into the caller's text, so the result must not outlive that text. The casts are
// needed because isspace is undefined for negative char values, which bytes above 127 can be.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Quotes the text as it was given, not the trimmed form, so that stray spaces show in the message.
platform::Error CannotRead(std::string_view text, const rttr::type& target) {
    return MakeError("cannot read \"" + std::string(text) + "\" as " + TypeName(target));
}

// from_chars ignores the locale but accepts neither leading spaces nor a plus sign, hence the two
// steps before it. " +12 " gives 12, while "40000" is out of range for short and is refused.
template <typename T> Result<rttr::variant> ParseInteger(std::string_view text, const rttr::type& target) {
    std::string_view digits = Trimmed(text);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    T value{};
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end test makes the number span the whole text: "12.0" stops at the point with 12 already
    // read, and is refused rather than cut short.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        return CannotRead(text, target);
    return rttr::variant(value);
}

// Parses as double whatever T is and narrows at the end. "2.5" is read whole; "2,5" stops at the
// comma and fails the end test.
template <typename T> Result<rttr::variant> ParseFloating(std::string_view text, const rttr::type& target) {
    std::string_view digits = Trimmed(text);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        return CannotRead(text, target);
    // Converting a finite double beyond float's range is undefined, so "1e39" is refused for a
    // float field. Infinities pass, since float can hold them.
    if (std::is_same_v<T, float> && std::isfinite(value) &&
        std::abs(value) > std::numeric_limits<float>::max())
        return CannotRead(text, target);
    return rttr::variant(static_cast<T>(value));
}

Result<rttr::variant> ParseBool(std::string_view text, const rttr::type& target) {
    // Works on a lowered copy, so " TRUE " matches "true". Words outside the four accepted ones,
    // such as "yes", are an error and not false.
    std::string lower(Trimmed(text));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "true" || lower == "1") return rttr::variant(true);
    if (lower == "false" || lower == "0") return rttr::variant(false);
    return CannotRead(text, target);
}

// Text to a value of `target`, by the same rules wherever the text comes from.
Result<rttr::variant> FromText(const std::string& text, const rttr::type& target) {
    // A text target takes the text untouched, surrounding spaces included; the parsers below trim.
    if (target == rttr::type::get<std::string>()) return rttr::variant(text);
    if (target == rttr::type::get<bool>()) return ParseBool(text, target);
    if (target == rttr::type::get<int>()) return ParseInteger<int>(text, target);
    if (target == rttr::type::get<long>()) return ParseInteger<long>(text, target);
    if (target == rttr::type::get<long long>()) return ParseInteger<long long>(text, target);
    if (target == rttr::type::get<unsigned>()) return ParseInteger<unsigned>(text, target);
    if (target == rttr::type::get<unsigned long>()) return ParseInteger<unsigned long>(text, target);
    if (target == rttr::type::get<unsigned long long>())
        return ParseInteger<unsigned long long>(text, target);
    if (target == rttr::type::get<short>()) return ParseInteger<short>(text, target);
    if (target == rttr::type::get<float>()) return ParseFloating<float>(text, target);
    if (target == rttr::type::get<double>()) return ParseFloating<double>(text, target);
    // The lookup gives an invalid variant when no member has that name, which is how an unknown
    // name is told from a member whose value is 0.
    if (target.is_enumeration()) {
        const rttr::enumeration e = target.get_enumeration();
        rttr::variant member = e.name_to_value(std::string(Trimmed(text)));
        if (member.is_valid()) return member;
        return MakeError("\"" + text + "\" names no member of " + TypeName(target));
    }
    return MakeError("cannot read text as " + TypeName(target));
}

// The general conversion between values that are not texts (or into text).
Result<rttr::variant> Converted(const rttr::variant& value, const rttr::type& target) {
    // The order matters: text is caught before the reflection library's own conversion, so the
    // parsing rules of FromText hold for every text that gets here.
    if (value.get_type() == target) return value;
    if (value.is_type<std::string>()) return FromText(value.get_value<std::string>(), target);
    // convert changes the variant in place, so it runs on a copy. It can still fail after
    // can_convert has agreed on the types, hence both tests.
    rttr::variant copy = value;
    if (copy.can_convert(target) && copy.convert(target)) return copy;
    return MakeError("cannot convert " + TypeName(value.get_type()) + " to " + TypeName(target));
}

// Container views hand out elements as reference wrappers. Taking the value out lets later type
// comparisons see the element type itself and leaves nothing pointing into the container.
rttr::variant Unwrapped(const rttr::variant& item) {
    return item.get_type().is_wrapper() ? item.extract_wrapped_value() : item;
}

// One snapshot value into a field of `fieldType` whose current value is `current`.
Result<rttr::variant> BindValue(const rttr::variant& value, const rttr::type& fieldType,
                                const rttr::variant& current) {
    // A value that already has the field's type is stored whole, with no element-by-element work;
    // this is the path for values GetSnapshot took from the same field.
    if (value.get_type() == fieldType) return value;
    std::vector<rttr::variant> items;
    Snapshot map;
    if (AbstractData::ListItems(value, items)) {
        if (!fieldType.is_sequential_container()) return MakeError("a list needs a list field");
        return AbstractData::CastSequence(items, current);
    }
    if (AbstractData::MapItems(value, map)) {
        if (!fieldType.is_associative_container()) return MakeError("a map needs a dictionary field");
        return AbstractData::CastAssociative(map, current);
    }
    // Wraps a single value as a one-item list: the text "7" for a list of int becomes a list
    // holding 7. Excluding std::string sends a text field to Converted as one value.
    if (fieldType.is_sequential_container() && fieldType != rttr::type::get<std::string>())
        return AbstractData::CastSequence({value}, current);
    return Converted(value, fieldType);
}

} // namespace

// Clears `items` first, so a false result leaves it empty. The two list types tested first are
// copied directly; other containers go through a reflection view.
bool AbstractData::ListItems(const rttr::variant& value, std::vector<rttr::variant>& items) {
    items.clear();
    if (value.is_type<std::vector<std::string>>()) {
        const auto& texts = value.get_value<std::vector<std::string>>();
        items.reserve(texts.size());
        for (const std::string& text : texts)
            items.emplace_back(text);
        return true;
    }
    if (value.is_type<std::vector<rttr::variant>>()) {
        items = value.get_value<std::vector<rttr::variant>>();
        return true;
    }
    // Any other list: a field's own value, as GetSnapshot hands it out.
    if (value.is_type<std::string>() || !value.get_type().is_sequential_container()) return false;
    const rttr::variant_sequential_view view = value.create_sequential_view();
    items.reserve(view.get_size());
    for (const rttr::variant& item : view)
        items.push_back(Unwrapped(item));
    return true;
}

// Like ListItems, leaves the output empty when it returns false. A dictionary whose keys are not
// std::string counts as no map, because a Snapshot is keyed by text.
bool AbstractData::MapItems(const rttr::variant& value, Snapshot& map) {
    map.clear();
    if (value.is_type<Snapshot>()) {
        map = value.get_value<Snapshot>();
        return true;
    }
    if (!value.get_type().is_associative_container()) return false;
    const rttr::variant_associative_view view = value.create_associative_view();
    if (view.get_key_type() != rttr::type::get<std::string>()) return false;
    for (const auto& [key, item] : view)
        map.Add(Unwrapped(key).to_string(), Unwrapped(item));
    return true;
}

// A map becomes a record, and anything else is one value to convert. The record starts as a copy
// of `prototype`, or as a newly created object without one, and its fields are then overwritten
// one by one.
Result<rttr::variant> AbstractData::CastObject(const rttr::variant& value, const rttr::type& target,
                                               const rttr::variant* prototype) {
    if (Snapshot fields; MapItems(value, fields)) {
        const Snapshot* map = &fields;
        rttr::variant made = prototype ? *prototype : target.create();
        // The type test refuses constructors registered to return a pointer: `made` would then
        // hold a pointer type instead of `target` itself.
        if (!made.is_valid() || made.get_type() != target)
            return MakeError("cannot make a new " + TypeName(target) + " (register it by value)");
        // The instance refers to the object inside `made`, so the set_value calls below change
        // what is returned.
        const rttr::instance object(made);
        for (const rttr::property& property : target.get_properties()) {
            const std::string name = property.get_name().to_string();
            const std::size_t entry = map->Find(name);
            // A missing key fails the whole record, whereas a key that is present with an invalid
            // value, tested next, just keeps the starting value.
            if (entry == Snapshot::NONE)
                return MakeError("the map has no value for field " + name + " of " + TypeName(target));
            const rttr::variant item = map->ValueAt(entry);
            if (!item.is_valid()) continue;
            const rttr::variant current = property.get_value(object);
            Result<rttr::variant> field = BindValue(item, property.get_type(), current);
            // A field that cannot be converted or stored is logged and keeps its starting value;
            // the rest of the record is still filled and returned.
            if (!field || !property.set_value(object, field.Value())) {
                platform::Log::Error("{}", field ? "cannot store field " + name + " of " + TypeName(target)
                                                 : field.ErrorText());
            }
        }
        return made;
    }
    // Empty text counts as zero for float and int here, which covers list elements and dictionary
    // entries. A plain field does not pass this way: BindValue calls Converted, where empty text
    // is no number.
    if (value.is_type<std::string>() && value.get_value<std::string>().empty()) {
        if (target == rttr::type::get<float>()) return rttr::variant(0.0f);
        if (target == rttr::type::get<int>()) return rttr::variant(0);
    }
    return Converted(value, target);
}

// Takes the container by value and returns it only when all items are stored, so an error halfway
// leaves the caller's list as it was.
Result<rttr::variant> AbstractData::CastSequence(const std::vector<rttr::variant>& items,
                                                 rttr::variant container) {
    rttr::variant_sequential_view view = container.create_sequential_view();
    if (!view.is_valid()) return MakeError(TypeName(container.get_type()) + " is not a list");
    // A fixed-size array must match exactly: two items for an array of three are refused, not
    // padded.
    if (!view.is_dynamic() && view.get_size() != items.size())
        return MakeError(TypeName(container.get_type()) + " holds " + std::to_string(view.get_size()) +
                         " elements, the value " + std::to_string(items.size()));
    // Shrinking to zero first drops the old elements, so the slots made next hold defaults.
    // Without it, old records would serve as prototypes for the new ones.
    if (view.is_dynamic() && (!view.set_size(0) || !view.set_size(items.size())))
        return MakeError("cannot resize " + TypeName(container.get_type()));
    const rttr::type elementType = view.get_value_type();
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The slot's present content supplies a record's defaults, so element types of a resizable
        // list need no registered constructor.
        const rttr::variant prototype = Unwrapped(view.get_value(i));
        Result<rttr::variant> element = CastObject(items[i], elementType, &prototype);
        // The index counts from 0: a bad third item is reported as "element 2".
        if (!element) return MakeError("element " + std::to_string(i) + ": " + element.ErrorText());
        if (!view.set_value(i, element.Value()))
            return MakeError("cannot store element " + std::to_string(i) + " in " +
                             TypeName(container.get_type()));
    }
    return container;
}

Result<rttr::variant> AbstractData::CastAssociative(const Snapshot& map, rttr::variant container) {
    rttr::variant_associative_view view = container.create_associative_view();
    if (!view.is_valid() || view.get_key_type() != rttr::type::get<std::string>())
        return MakeError(TypeName(container.get_type()) + " is not a dictionary with text keys");
    const rttr::type valueType = view.get_value_type();
    // Refills rather than merges: entries that are absent from `map` disappear from the
    // dictionary.
    view.clear();
    for (const auto& [keyText, item] : map) {
        const std::string key(keyText);
        // No slot exists yet to copy defaults from, so a record type used as a dictionary value
        // must be creatable through reflection.
        Result<rttr::variant> value = CastObject(item, valueType);
        if (!value) return MakeError("entry " + key + ": " + value.ErrorText());
        // insert reports false when the key is already there, so a repeated key ends in this error
        // instead of replacing the first entry.
        if (!view.insert(rttr::variant(key), value.Value()).second)
            return MakeError("cannot store entry " + key + " in " + TypeName(container.get_type()));
    }
    return container;
}

void AbstractData::BindFromSnapshot(const Snapshot& snapshot) {
    // Gives the run-time type, so the loop sees the fields registered by the derived class.
    const rttr::type type = rttr::type::get(*this);
    const rttr::instance self(*this);
    for (const rttr::property& property : type.get_properties()) {
        // Read-only properties (`app` among them) are views, not fields.
        if (property.is_readonly()) continue;
        const rttr::string_view name = property.get_name();
        const std::size_t entry = snapshot.Find(std::string_view(name.data(), name.size()));
        // A field without a key in the snapshot keeps its value; keys without a field are never
        // looked at.
        if (entry == Snapshot::NONE) continue;
        const rttr::variant value = snapshot.ValueAt(entry);
        const rttr::variant current = property.get_value(self);
        Result<rttr::variant> bound = BindValue(value, property.get_type(), current);
        // Failed conversions and refused stores both fall through to the log, and the loop then
        // goes on with the next property.
        if (bound && property.set_value(self, bound.Value())) continue;
        platform::Log::Error(
            "Unable to bind data types for {} at property {} Type found: {} Type expected: {}", ToString(),
            property.get_name().to_string(), TypeName(value.get_type()), TypeName(property.get_type()));
    }
}

Snapshot AbstractData::GetSnapshot() const {
    Snapshot snapshot;
    const rttr::type type = rttr::type::get(*this);
    // The cast only serves to build the instance; the loop reads properties and writes none.
    const rttr::instance self(const_cast<AbstractData&>(*this));
    for (const rttr::property& property : type.get_properties())
        if (!property.is_readonly()) snapshot.Add(property.get_name().to_string(), property.get_value(self));
    return snapshot;
}

// Uses the run-time type, so a derived class appears in bind errors under its own registered name.
std::string AbstractData::ToString() const {
    return rttr::type::get(*this).get_name().to_string();
}

} // namespace common
