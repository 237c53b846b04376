/*
 * Walks a reflected value depth first and builds a JSON tree from it. Value picks the form by
 * type, and Fields, Sequence and Map call it again for what they hold, each under its own
 * PathStep, so an error names the place where it arose. Shared objects get a number in ids when
 * first met and are written as a reference afterwards; external ones become an index into
 * options.references, which the walk extends. A walk that succeeds ends in Finish, which checks
 * the whole tree against the limits.
 */
#include "platform/serialize/GraphWriter.h"

#include "platform/assets/DataAsset.h"
#include "platform/assets/ObjectHandleTypes.h"
#include "platform/assets/Template.h"
#include "platform/core/Object.h"
#include "platform/serialize/GraphTypes.h"
#include "platform/serialize/SharedClasses.h"
#include "platform/serialize/TreeCheck.h"

#include <algorithm>

namespace platform {

using nlohmann::json;

// The list may already hold references, so they are indexed first and an object in it keeps its
// number. Empty entries are skipped but still take up a position; for a target listed twice,
// emplace keeps the first index.
GraphWriter::GraphWriter(const SerializeOptions& options_) : options(options_) {
    if (options.references != nullptr) {
        for (std::size_t i = 0; i < options.references->size(); ++i) {
            if (const void* target = (*options.references)[i].Target()) externalIndex.emplace(target, i);
        }
    }
}

Result<json> GraphWriter::WriteObject(rttr::instance root) {
    if (!root.is_valid()) return Fail("there is no object to write");
    // The most derived class is named and walked, so a root passed as its base still writes all
    // its serialized fields.
    const rttr::type type = root.get_derived_type();
    json out = json::object();
    out[GraphTypes::CLASS_KEY] = type.get_name().to_string();
    if (Status fields = Fields(root, type, 1, out); !fields) return fields.GetError();
    return Finish(std::move(out));
}

Result<json> GraphWriter::WriteValue(const rttr::variant& value) {
    json out;
    if (Status written_ = Value(value, 1, out); !written_) return written_.GetError();
    return Finish(std::move(out));
}

// Leaves written whole may add levels the walk did not count; what is written must read back.
Result<json> GraphWriter::Finish(json tree) const {
    if (Status check = TreeCheck::Check(tree, options.limits); !check) {
        Error error = check.GetError();
        error.message = "cannot be written: " + error.message;
        return error;
    }
    return tree;
}

// Reads the path as it stands, so call it while the PathStep of the failing value is still alive.
// The text is copied into the error before the steps unwind.
Error GraphWriter::Fail(std::string message) const {
    return FieldError(path, std::move(message));
}

// The order of the tests matters. External references come first, so a listed data asset goes to
// the reference list before Whole could write it by content path. The pointer test comes after
// those that accept some pointers, and records come last, when the containers have been taken out.
Status GraphWriter::Value(const rttr::variant& value, std::size_t depth, json& out) {
    if (!value.is_valid()) return Fail("there is no value to write");
    const rttr::type type = value.get_type();
    // Plain values count as a level too. With maxDepth 2, the root is level 1 and its fields are
    // level 2; an element of a list field would be level 3 and fails.
    if (depth > options.limits.maxDepth)
        return Fail("nested deeper than " + std::to_string(options.limits.maxDepth) + " levels");
    // The wrapper is only a way of reaching the value, so it adds no level.
    if (type.is_wrapper() && type.get_name().to_string().starts_with("std::reference_wrapper<"))
        return Value(value.extract_wrapped_value(), depth, out);
    if (GraphTypes::Classify(type, options) != GraphTypes::External::NONE) return External(value, depth, out);
    if (GraphTypes::IsSharedHolder(type)) return Shared(value, depth, out);
    if (JsonValue::IsWhole(type)) return Whole(value, out);
    if (type.is_sequential_container()) return Sequence(value, depth, out);
    if (type.is_associative_container()) return Map(value, depth, out);
    if (type.is_pointer()) {
        return Fail("cannot write a pointer to " + JsonValue::TypeName(type.get_raw_type()) +
                    ": hold the object in a std::shared_ptr, list its class as external, or mark the field " +
                    NON_SERIALIZED);
    }
    if (GraphTypes::IsRecord(type)) {
        // Set before the fields are added: a record with none to write would otherwise stay null
        // instead of an empty object.
        out = json::object();
        return Fields(rttr::instance(value), type, depth, out);
    }
    return Fail("cannot write a value of type " + JsonValue::TypeName(type));
}

// Adds to what `out` already holds, so the callers can put the class and id in first. It stops at
// the first field that fails.
Status GraphWriter::Fields(rttr::instance object, const rttr::type& type, std::size_t depth, json& out) {
    for (const rttr::property& property : GraphTypes::Fields(type)) {
        const rttr::string_view name = property.get_name();
        PathStep step(path, std::string_view(name.data(), name.size()));
        const rttr::variant value = property.get_value(object);
        if (!value.is_valid()) return Fail("cannot get the field of " + JsonValue::TypeName(type));
        json field;
        if (Status written_ = Value(value, depth + 1, field); !written_) return written_;
        out[name.to_string()] = std::move(field);
    }
    return {};
}

// Identity is the address. A list holding a, b and a again writes a with "$id" 0, b with "$id" 1,
// then {"$ref": 0}. The object is written at the holder's own depth, since the holder adds no
// level to the tree.
Status GraphWriter::Shared(const rttr::variant& holder, std::size_t depth, json& out) {
    const rttr::variant pointer = holder.extract_wrapped_value();
    const void* address = GraphTypes::Address(pointer);
    if (address == nullptr) {
        out = nullptr;
        return {};
    }
    if (auto seen = ids.find(address); seen != ids.end()) {
        // An object in ids is either finished or still open further up the walk. Only the open
        // case is a cycle; two fields that share a finished object are fine.
        if (writing.count(address) != 0) {
            return Fail(
                "the object points back at an object that holds it: a cycle of shared pointers is not "
                "written (it would never be freed when read)");
        }
        out = json::object({{GraphTypes::REF_KEY, seen->second}});
        return {};
    }
    const rttr::instance object(pointer);
    const rttr::type type = object.get_derived_type();
    const std::string name = type.get_name().to_string();
    const SharedClasses::Entry* entry = SharedClasses::Find(type);
    // Checked while writing, so that the error comes here and names the class, rather than when
    // the graph is read.
    if (entry == nullptr || entry->make == nullptr) {
        return Fail("an object of class " + name +
                    " would not read back: register the class with RegisterShared<" + name + ">()");
    }
    if (ids.size() >= options.limits.maxObjects)
        return Fail("more than " + std::to_string(options.limits.maxObjects) + " shared objects");
    // Taken before the insertion, so ids run 0, 1, 2 in the order the objects are first met.
    const std::uint64_t id = ids.size();
    ids.emplace(address, id);
    written.push_back(holder);
    out = json::object();
    out[GraphTypes::CLASS_KEY] = name;
    out[GraphTypes::ID_KEY] = id;
    // Both ids and writing must hold the address before the fields are walked, or an object that
    // reaches itself would be written again and again until the depth limit. It is taken out of
    // writing whether or not the fields succeed.
    writing.insert(address);
    Status fields = Fields(object, type, depth, out);
    writing.erase(address);
    return fields;
}

// Reached only when Classify gave something other than NONE, which also means that
// options.references is not null. Null pointers and empty handles are written as null and take no
// place in the list.
Status GraphWriter::External(const rttr::variant& value, std::size_t depth, json& out) {
    (void)depth;
    const rttr::type type = value.get_type();
    ExternalReference reference;
    bool ok = true;
    switch (GraphTypes::Classify(type, options)) {
    case GraphTypes::External::HANDLE:
        reference = ExternalReference(ObjectHandleTypes::Find(type)->get(value));
        break;
    case GraphTypes::External::OBJECT:
        // The conversion goes through the reflected class hierarchy and clears `ok` when it fails.
        // A null pointer skips it and leaves the reference empty.
        reference = GraphTypes::Address(value) ? ExternalReference(value.convert<Object*>(&ok)) : nullptr;
        break;
    case GraphTypes::External::ASSET:
        reference = GraphTypes::Address(value) ? ExternalReference(value.convert<DataAsset*>(&ok)) : nullptr;
        break;
    case GraphTypes::External::TEMPLATE:
        // No conversion is tried here: the value must be held as exactly a const Template pointer.
        ok = type == rttr::type::get<const Template*>();
        if (ok) reference = ExternalReference(value.get_value<const Template*>());
        break;
    case GraphTypes::External::NONE:
        ok = false;
        break;
    }
    if (!ok) return Fail("cannot take a reference from a value of type " + JsonValue::TypeName(type));
    if (reference.IsEmpty()) {
        out = nullptr;
        return {};
    }
    // The size before the append is the index the new entry will get. With 3 entries in the list,
    // a new target gets 3 and is then pushed there; a known target keeps its old index and nothing
    // is pushed.
    auto [found, added] = externalIndex.emplace(reference.Target(), options.references->size());
    if (added) options.references->push_back(reference);
    out = json::object({{GraphTypes::EXTERNAL_KEY, found->second}});
    return {};
}

Status GraphWriter::Sequence(const rttr::variant& value, std::size_t depth, json& out) {
    const rttr::variant_sequential_view view = value.create_sequential_view();
    if (!view.is_valid())
        return Fail("cannot write a value of type " + JsonValue::TypeName(value.get_type()));
    // Refused before any element is walked, so an overlong list costs no work and adds no
    // references.
    if (view.get_size() > options.limits.maxListLength)
        return Fail("a list of " + std::to_string(view.get_size()) +
                    " elements would not read back (at most " + std::to_string(options.limits.maxListLength) +
                    ")");
    const rttr::type elementType = view.get_value_type();
    // Makes an empty list come out as [] rather than null.
    out = json::array();
    std::size_t index = 0;
    for (const rttr::variant& item : view) {
        PathStep step(path, index++);
        json element;
        if (Status written_ = Value(GraphTypes::Unwrapped(item, elementType), depth + 1, element); !written_)
            return written_;
        out.push_back(std::move(element));
    }
    return {};
}

// JSON object keys are text, so other key types are refused, and so are sets, which have keys but
// no values.
Status GraphWriter::Map(const rttr::variant& value, std::size_t depth, json& out) {
    const rttr::variant_associative_view view = value.create_associative_view();
    if (!view.is_valid() || view.is_key_only_type() ||
        view.get_key_type() != rttr::type::get<std::string>()) {
        return Fail("cannot write a value of type " + JsonValue::TypeName(value.get_type()) +
                    ": only maps with text keys are written");
    }
    if (view.get_size() > options.limits.maxListLength)
        return Fail("a map of " + std::to_string(view.get_size()) + " entries would not read back (at most " +
                    std::to_string(options.limits.maxListLength) + ")");
    // In key order whatever the map's own order: shared objects must be met first where a reader meets
    // them first.
    std::vector<std::pair<std::string, rttr::variant>> entries;
    entries.reserve(view.get_size());
    for (const auto& [key, item] : view)
        entries.emplace_back(key.extract_wrapped_value().get_value<std::string>(),
                             GraphTypes::Unwrapped(item, view.get_value_type()));
    // Compares the keys byte by byte, so "B" comes before "a" and "10" before "2".
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    out = json::object();
    for (const auto& [key, item] : entries) {
        PathStep step(path, key);
        json element;
        if (Status written_ = Value(item, depth + 1, element); !written_) return written_;
        out[key] = std::move(element);
    }
    return {};
}

// Hands the value to JsonValue in one piece. Nothing inside it passes through Value, so its inner
// levels are not counted by the walk; Finish checks them.
Status GraphWriter::Whole(const rttr::variant& value, json& out) {
    const rttr::type type = value.get_type();
    // A data asset written by content path reads back only if it has one.
    if (type.is_pointer() && type.get_raw_type().is_derived_from(rttr::type::get<DataAsset>()) &&
        GraphTypes::Address(value) != nullptr) {
        bool ok = false;
        const DataAsset* asset = value.convert<DataAsset*>(&ok);
        if (ok && asset->AssetPath().empty()) {
            return Fail("the data asset has no content path (it was not loaded from content): list its class "
                        "as external to write it");
        }
    }
    Result<json> written_ = JsonValue::Write(value);
    if (!written_) {
        // With our path at items[2], an inner "pos.x" becomes items[2].pos.x, an inner "[1]"
        // becomes items[2][1], and an empty one leaves items[2]. At the root the inner path is
        // already complete.
        Error error = written_.GetError();
        // JsonValue names the path inside the value; place it under ours.
        if (!path.empty())
            error.field =
                error.field.empty() ? path : path + (error.field.front() == '[' ? "" : ".") + error.field;
        return error;
    }
    out = std::move(written_).Value();
    return {};
}

} // namespace platform
