/*
 * Rebuilds an object graph from a JSON tree, led by the reflected type of each target. The public
 * methods check the whole tree against the limits and then recurse: Into fills a value that
 * exists, New makes one, and shared holders and external references are routed through New to
 * Shared and External. Records go through Fields and Field, containers through Sequence and Map,
 * one depth level at a time. The path, the ids seen, the ids being read and the object count are
 * members shared by the whole recursion, so the order of reading decides which "$ref" can be
 * resolved.
 */
#include "platform/serialize/GraphReader.h"

#include "platform/assets/DataAsset.h"
#include "platform/assets/ObjectHandleTypes.h"
#include "platform/assets/Template.h"
#include "platform/core/Object.h"
#include "platform/serialize/GraphTypes.h"
#include "platform/serialize/SharedClasses.h"
#include "platform/serialize/TreeCheck.h"

#include <optional>

namespace platform {

using nlohmann::json;

namespace {

// Keeps messages short: a dump of 100 bytes becomes its first 57 bytes and "...", 60 in all.
std::string Text(const json& value) {
    constexpr std::size_t MAX_LENGTH = 60;
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > MAX_LENGTH) text = text.substr(0, MAX_LENGTH - 3) + "...";
    return text;
}

std::string Got(const json& value) {
    return ", got " + Text(value);
}

std::string ClassName(const rttr::type& type) {
    return type.get_name().to_string();
}

// "$id", "$ref" and "$external" are whole numbers from 0.
std::optional<std::uint64_t> Index(const json& value) {
    // Tested first because the signed branch below cannot hold values above the int64 range.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>();
    // Neither -1 nor 2.0 gives an index: the JSON library stores 2.0 as a float, whole or not.
    if (value.is_number_integer() && value.get<std::int64_t>() >= 0)
        return static_cast<std::uint64_t>(value.get<std::int64_t>());
    return std::nullopt;
}

} // namespace

GraphReader::GraphReader(const SerializeOptions& options_) : options(options_) {}

// Reports the path as it stands, so a PathStep has to be made before the failure it should
// describe.
Error GraphReader::Fail(std::string message) const {
    return FieldError(path, std::move(message));
}

// Reads into the object's most derived class, so fields of a subclass are accepted through an
// instance of its base. Fields that were set before a failure stay set.
Status GraphReader::ReadObject(const json& tree, rttr::instance target) {
    if (Status check = TreeCheck::Check(tree, options.limits); !check) return check;
    if (!target.is_valid()) return Fail("there is no object to read into");
    const rttr::type type = target.get_derived_type();
    if (!tree.is_object()) return Fail("expected an object of fields of " + ClassName(type) + Got(tree));
    // The name is optional here. It may be the target's own class or a base of it, so input that
    // names a base reads into a subclass but not the reverse.
    if (auto named = tree.find(GraphTypes::CLASS_KEY); named != tree.end()) {
        if (!named->is_string()) return Fail("\"class\" must be a class name" + Got(*named));
        const rttr::type namedType = rttr::type::get_by_name(named->get<std::string>());
        if (!namedType.is_valid() || !type.is_derived_from(namedType))
            return Fail("the input holds a " + named->get<std::string>() + ", not a " + ClassName(type));
    }
    // Starting at depth 1 is also what makes Fields accept the "class" key at the root.
    return Fields(tree, target, type, 1, false);
}

// The type to read comes from the value the variant already holds, so an empty variant cannot be a
// target.
Status GraphReader::ReadValue(const json& tree, rttr::variant& target) {
    if (Status check = TreeCheck::Check(tree, options.limits); !check) return check;
    if (!target.is_valid()) return Fail("there is no value to read into");
    return Into(tree, target, 1);
}

Result<rttr::variant> GraphReader::ReadNew(const json& tree, const rttr::type& type) {
    if (Status check = TreeCheck::Check(tree, options.limits); !check) return check.GetError();
    if (!type.is_valid()) return Fail("cannot read into an unknown type");
    return New(tree, type, 1);
}

// Fills `target` according to its current type. What a record's input leaves out keeps its present
// value, whereas containers are refilled and pointers and holders are replaced.
Status GraphReader::Into(const json& value, rttr::variant& target, std::size_t depth) {
    if (depth > options.limits.maxDepth)
        return Fail("nested deeper than " + std::to_string(options.limits.maxDepth) + " levels");
    const rttr::type type = target.get_type();
    // These are replaced rather than filled, so an object the old value pointed at is not changed
    // under others that still hold it.
    if (GraphTypes::Classify(type, options) != GraphTypes::External::NONE ||
        GraphTypes::IsSharedHolder(type)) {
        Result<rttr::variant> made = New(value, type, depth);
        if (!made) return made.GetError();
        target = std::move(made).Value();
        return {};
    }
    // Whatever JsonValue reads as a whole is taken before the container and record tests, so those
    // do not see it.
    if (JsonValue::IsWhole(type)) return JsonValue::ReadInto(value, target, options.context, path);
    if (type.is_sequential_container()) return Sequence(value, target, depth);
    if (type.is_associative_container()) return Map(value, target, depth);
    if (type.is_pointer())
        return Fail("cannot read a pointer to " + JsonValue::TypeName(type.get_raw_type()));
    // The instance refers to the value inside the variant, so its fields are set in place.
    if (GraphTypes::IsRecord(type)) return Fields(value, rttr::instance(target), type, depth, false);
    return Fail("cannot read a value of type " + JsonValue::TypeName(type));
}

// Makes a value of `type` where there is none to start from. References, holders and whole values
// have their own makers; the rest is default-constructed and passed to Into.
Result<rttr::variant> GraphReader::New(const json& value, const rttr::type& type, std::size_t depth) {
    if (depth > options.limits.maxDepth)
        return Fail("nested deeper than " + std::to_string(options.limits.maxDepth) + " levels");
    if (GraphTypes::Classify(type, options) != GraphTypes::External::NONE) return External(value, type);
    if (GraphTypes::IsSharedHolder(type)) return Shared(value, type, depth);
    if (JsonValue::IsWhole(type)) return JsonValue::Read(value, type, options.context, path);
    rttr::variant made = type.create();
    // Without as_object, create() gives a shared pointer, whose type differs from `type`. The
    // second test catches that, the first a missing constructor.
    if (!made.is_valid() || made.get_type() != type) {
        return Fail("cannot make a new " + JsonValue::TypeName(type) +
                    ": register a default constructor with policy::ctor::as_object");
    }
    // The depth stays the same because this is still the same JSON value.
    if (Status read = Into(value, made, depth); !read) return read.GetError();
    return made;
}

Status GraphReader::Fields(const json& value, rttr::instance object, const rttr::type& type,
                           std::size_t depth, bool shared) {
    if (!value.is_object()) return Fail("expected an object of fields of " + ClassName(type) + Got(value));
    // This pass only checks the keys, so a misspelt or unserialized field is refused before any
    // field of this object is set.
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        // The root's and a shared object's own keys.
        if (key == GraphTypes::CLASS_KEY && (shared || depth == 1)) continue;
        // The root gets no such exemption, since its "$id" would have no entry in byId for a
        // "$ref" to find.
        if (key == GraphTypes::ID_KEY && shared) continue;
        const rttr::property property = type.get_property(key);
        if (!property.is_valid())
            return Fail("unknown field \"" + key + "\" of " + ClassName(type) +
                        " (fields: " + GraphTypes::FieldList(type) + ")");
        if (!GraphTypes::IsSerialized(property)) {
            PathStep step(path, key);
            return Fail(property.is_readonly() ? "the field is read-only" : "the field is not serialized");
        }
    }
    // In the writer's order, which is not the order of the keys: see GraphTypes::Fields.
    for (const rttr::property& property : GraphTypes::Fields(type)) {
        const rttr::string_view name = property.get_name();
        auto found = value.find(std::string_view(name.data(), name.size()));
        // A field missing from the input keeps the value the object already has.
        if (found == value.end()) continue;
        if (Status read = Field(object, property, found.key(), *found, depth); !read) return read;
    }
    return {};
}

// Works in three steps: get the field's value, read into it, set it back. The PathStep covers them
// all, so errors from nested values start with this field's name.
Status GraphReader::Field(rttr::instance object, const rttr::property& property, const std::string& name,
                          const json& value, std::size_t depth) {
    const rttr::type type = property.get_declaring_type();
    PathStep step(path, name);
    // Starting from the current value gives Into the type to read and lets a partly described
    // record keep its other fields.
    rttr::variant current = property.get_value(object);
    if (!current.is_valid()) return Fail("cannot get the field of " + ClassName(type));
    if (Status read = Into(value, current, depth + 1); !read) return read;
    if (options.context != nullptr) {
        // An empty string means the context accepts the value. It is asked before set_value, so a
        // refused value is not assigned.
        if (std::string problem = options.context->FieldProblem(property, current); !problem.empty())
            return Fail(problem);
    }
    if (!property.set_value(object, current)) {
        return Fail("cannot set a field of type " + JsonValue::TypeName(property.get_type()) +
                    " to a value of type " + JsonValue::TypeName(current.get_type()));
    }
    return {};
}

// Reads a holder in one of three forms: null, a {"$ref": n} to an object read earlier, or the
// object in full with an optional "class" and "$id". Without "class", the class the holder
// declares is made.
Result<rttr::variant> GraphReader::Shared(const json& value, const rttr::type& holderType,
                                          std::size_t depth) {
    // For a std::shared_ptr<Base> the wrapped type is Base*, and taking the raw type leaves Base.
    const rttr::type declared = holderType.get_wrapped_type().get_raw_type();
    if (value.is_null()) {
        rttr::variant empty = SharedClasses::EmptyHolder(holderType);
        if (!empty.is_valid())
            return Fail("cannot empty a " + JsonValue::TypeName(holderType) +
                        ": register a class derived from " + ClassName(declared) + " with RegisterShared");
        return empty;
    }
    if (!value.is_object())
        return Fail("expected an object of class " + ClassName(declared) + ", a {\"$ref\": n} or null" +
                    Got(value));
    if (value.contains(GraphTypes::REF_KEY)) return Reference(value, holderType);

    rttr::type type = declared;
    if (auto named = value.find(GraphTypes::CLASS_KEY); named != value.end()) {
        if (!named->is_string()) return Fail("\"class\" must be a class name" + Got(*named));
        type = rttr::type::get_by_name(named->get_ref<const std::string&>());
        if (!type.is_valid()) return Fail("unknown class " + Text(*named));
    }
    const SharedClasses::Entry* entry = SharedClasses::Find(type);
    if (!type.is_derived_from(declared))
        return Fail("class " + ClassName(type) + " is not a " + ClassName(declared));
    if (entry == nullptr)
        return Fail("class " + ClassName(type) +
                    " cannot be made here: it is not registered with RegisterShared");
    if (entry->make == nullptr)
        return Fail("class " + ClassName(type) +
                    " is abstract: name a class derived from it under \"class\"");

    std::optional<std::uint64_t> id;
    if (auto given = value.find(GraphTypes::ID_KEY); given != value.end()) {
        id = Index(*given);
        if (!id) return Fail("\"$id\" must be a whole number" + Got(*given));
        // Refused before byId is touched; emplace would quietly keep the first object and later
        // references would go to it.
        if (byId.count(*id) != 0) return Fail("\"$id\" " + std::to_string(*id) + " is given to two objects");
    }
    // Tested before the object is made: with a limit of 2 the third one finds `objects` at 2 and
    // is not constructed.
    if (objects >= options.limits.maxObjects)
        return Fail("more than " + std::to_string(options.limits.maxObjects) + " shared objects");
    ++objects;
    rttr::variant made = entry->make();
    // Entered before the fields are read, so that a "$ref" from inside the object is found and
    // gets the message about cycles instead of the one about an unknown id.
    if (id) byId.emplace(*id, Made{made, type});
    // A {"$ref"} to an object from inside it would close a cycle of shared pointers, which would never
    // be freed: such input is refused while the object is being read.
    if (id) reading.insert(*id);
    Status fields = Fields(value, rttr::instance(made), type, depth, true);
    // Erased before the status is tested, so `reading` is right after a failure too.
    if (id) reading.erase(*id);
    if (!fields) return fields.GetError();
    // Done last: byId keeps the holder of the object's own class, while the caller gets one of the
    // declared type, such as a holder of Base for an object of a derived class.
    if (!made.convert(holderType))
        return Fail("cannot hold a " + ClassName(type) + " in a " + JsonValue::TypeName(holderType));
    return made;
}

// Gives a further holder of an object read earlier, so both places share it instead of getting
// equal copies.
Result<rttr::variant> GraphReader::Reference(const json& value, const rttr::type& holderType) {
    const rttr::type declared = holderType.get_wrapped_type().get_raw_type();
    const json& ref = value[GraphTypes::REF_KEY];
    if (value.size() != 1) return Fail("a {\"$ref\": n} holds nothing else" + Got(value));
    const std::optional<std::uint64_t> id = Index(ref);
    if (!id) return Fail("\"$ref\" must be a whole number" + Got(ref));
    auto found = byId.find(*id);
    if (found == byId.end()) {
        return Fail("\"$ref\" " + Text(ref) +
                    " names no object read before it (objects are read in the order their fields are "
                    "registered; the first place must hold the object in full with its \"$id\")");
    }
    // Say object 1 holds object 2, and a field of 2 is {"$ref": 1}: id 1 is still in `reading`, so
    // it is refused. Once 1 is complete, the same reference from a sibling field is accepted.
    if (reading.count(found->first) != 0) {
        return Fail("\"$ref\" " + Text(ref) +
                    " points at an object that holds it: shared pointers in a cycle would never be freed");
    }
    // A copy, because convert changes the variant it is called on; the one in byId must keep its
    // type for later references whose declared class may differ.
    rttr::variant shared = found->second.holder;
    const rttr::type type = found->second.type;
    if (!type.is_derived_from(declared))
        return Fail("\"$ref\" " + Text(ref) + " is a " + ClassName(type) + ", not a " + ClassName(declared));
    if (!shared.convert(holderType))
        return Fail("cannot hold a " + ClassName(type) + " in a " + JsonValue::TypeName(holderType));
    return shared;
}

// Resolves null or exactly {"$external": n} against the caller's list, then turns the entry into
// the pointer or handle type the field declares.
Result<rttr::variant> GraphReader::External(const json& value, const rttr::type& type) {
    const GraphTypes::External kind = GraphTypes::Classify(type, options);
    // Stays empty for a JSON null, so null and an empty entry of the list are treated alike below.
    ExternalReference reference;
    if (!value.is_null()) {
        const json* index = value.is_object() && value.size() == 1 && value.contains(GraphTypes::EXTERNAL_KEY)
                                ? &value[GraphTypes::EXTERNAL_KEY]
                                : nullptr;
        const std::optional<std::uint64_t> position = index != nullptr ? Index(*index) : std::nullopt;
        if (!position) return Fail("expected an external reference {\"$external\": n} or null" + Got(value));
        const std::uint64_t at = *position;
        // With 3 entries, 0 to 2 pass and 3 is refused, so the index below stays inside the list.
        if (at >= options.references->size()) {
            return Fail("external reference " + std::to_string(at) + " is not in the list (it holds " +
                        std::to_string(options.references->size()) + ")");
        }
        reference = (*options.references)[at];
    }
    // Null for types that are not handles. The HANDLE case uses it without a test, so Classify may
    // answer HANDLE only for types that Find knows.
    const ObjectHandleTypes::Handle* handle = ObjectHandleTypes::Find(type);
    const std::string targetName = JsonValue::TypeName(handle != nullptr   ? handle->target
                                                       : type.is_pointer() ? type.get_raw_type()
                                                                           : type);
    auto wrong = [&](const std::string& held) {
        return Fail("external reference " + Text(value[GraphTypes::EXTERNAL_KEY]) + " is " + held +
                    ", not a " + targetName);
    };
    switch (kind) {
    case GraphTypes::External::HANDLE: {
        if (reference.IsEmpty()) return handle->make(nullptr);
        Object* object = reference.GetObject();
        if (object == nullptr) return wrong("no scene object");
        rttr::variant made = handle->make(object);
        // An invalid variant from make is taken to mean that the object is not of the handle's
        // target class.
        if (!made.is_valid()) return wrong("a " + ClassName(rttr::type::get(*object)));
        return made;
    }
    case GraphTypes::External::OBJECT:
    case GraphTypes::External::ASSET: {
        const bool objectKind = kind == GraphTypes::External::OBJECT;
        rttr::variant pointer =
            objectKind ? rttr::variant(reference.GetObject()) : rttr::variant(reference.GetAsset());
        // A null address from an entry that is not empty means it holds another kind of target. An
        // empty entry goes on as a null pointer.
        if (!reference.IsEmpty() && GraphTypes::Address(pointer) == nullptr)
            return wrong(objectKind ? "no scene object" : "no data asset");
        const std::string held = GraphTypes::Address(pointer) == nullptr
                                     ? std::string("null")
                                     : "a " + ClassName(rttr::instance(pointer).get_derived_type());
        // The pointer is still typed as the base class, so convert has to take it to the field's
        // own class; it fails for an object of an unrelated one.
        if (!pointer.convert(type)) return wrong(held);
        return pointer;
    }
    case GraphTypes::External::TEMPLATE:
        // Compared exactly, with no conversion, so a field declared as Template* is refused.
        if (type != rttr::type::get<const Template*>())
            return Fail("a template is referred to as const Template*, not " + JsonValue::TypeName(type));
        if (!reference.IsEmpty() && reference.GetTemplate() == nullptr) return wrong("no template");
        return rttr::variant(reference.GetTemplate());
    case GraphTypes::External::NONE:
        break;
    }
    return Fail("cannot read an external reference into " + JsonValue::TypeName(type));
}

// Reads a JSON array into a list that can be resized, or into a fixed-size array of exactly the
// same length.
Status GraphReader::Sequence(const json& value, rttr::variant& target, std::size_t depth) {
    rttr::variant_sequential_view view = target.create_sequential_view();
    const std::string typeName = JsonValue::TypeName(target.get_type());
    if (!view.is_valid()) return Fail("cannot read a value of type " + typeName);
    if (!value.is_array()) return Fail("expected an array" + Got(value));
    // Tested before the resize, so an overlong list does not allocate its elements first.
    if (value.size() > options.limits.maxListLength) {
        return Fail("a list may hold at most " + std::to_string(options.limits.maxListLength) +
                    " elements, got " + std::to_string(value.size()));
    }
    if (view.is_dynamic()) {
        // Emptied first so every element starts from a default, not from what was there before.
        if (!view.set_size(0) || !view.set_size(value.size())) return Fail("cannot resize " + typeName);
    } else if (view.get_size() != value.size()) {
        return Fail("expected an array of " + std::to_string(view.get_size()) + " elements" + Got(value));
    }
    const rttr::type elementType = view.get_value_type();
    for (std::size_t i = 0; i < value.size(); ++i) {
        PathStep step(path, i);
        // The rttr view hands an element out in a reference wrapper, and Into chooses by the
        // variant's type, so the element has to be unwrapped first.
        rttr::variant element = GraphTypes::Unwrapped(view.get_value(i), elementType);
        if (Status read = Into(value[i], element, depth + 1); !read) return read;
        // Into may have replaced what `element` holds, so the result is put back into the
        // container.
        if (!view.set_value(i, element))
            return Fail("cannot store a " + JsonValue::TypeName(element.get_type()) + " in " + typeName);
    }
    return {};
}

Status GraphReader::Map(const json& value, rttr::variant& target, std::size_t depth) {
    rttr::variant_associative_view view = target.create_associative_view();
    const std::string typeName = JsonValue::TypeName(target.get_type());
    // A key-only type is a set, which has no values to pair with the JSON keys.
    if (!view.is_valid() || view.is_key_only_type() || view.get_key_type() != rttr::type::get<std::string>())
        return Fail("cannot read a value of type " + typeName + ": only maps with text keys are read");
    if (!value.is_object()) return Fail("expected an object of entries" + Got(value));
    if (value.size() > options.limits.maxListLength) {
        return Fail("a map may hold at most " + std::to_string(options.limits.maxListLength) +
                    " entries, got " + std::to_string(value.size()));
    }
    // Old entries go, so the map ends up with the input's keys alone. The kind and size checks
    // come first, so input they refuse leaves the map as it was.
    view.clear();
    for (auto it = value.begin(); it != value.end(); ++it) {
        PathStep step(path, it.key());
        // New rather than Into, because after the clear an entry has no earlier value to start
        // from.
        Result<rttr::variant> item = New(it.value(), view.get_value_type(), depth + 1);
        if (!item) return item.GetError();
        // JSON keys are unique and the map was emptied, so a failed insert points to a value of
        // the wrong type rather than a duplicate.
        if (!view.insert(rttr::variant(it.key()), item.Value()).second)
            return Fail("cannot store a " + JsonValue::TypeName(item.Value().get_type()) + " in " + typeName);
    }
    return {};
}

} // namespace platform
