#include "platform/automation/AutomationPath.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetReferences.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/reflect/JsonValue.h"

#include <algorithm>
#include <charconv>
#include <rttr/type>

namespace platform {

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    quoted += text;
    quoted += '"';
    return quoted;
}

namespace {

using nlohmann::json;

// A value as an error shows it: short, whatever the tester sent.
std::string Short(const json& value) {
    constexpr std::size_t LIMIT = 60;
    if (value.is_array() || value.is_object()) return value.is_array() ? "a list" : "an object";
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > LIMIT) text = text.substr(0, LIMIT - 3) + "...";
    return text;
}

// One step of a walk along a path: an object or data asset (a pointer variant), a value copied
// out of a field, or the head of a class of static operations (no value, only a type).
struct Node {
    rttr::variant value;
    rttr::type staticType = rttr::type::get<void>();
    std::string where; // the path up to here, for error texts
    bool isStatic = false;
    // For a component class with no live instance: why its non-static members cannot be reached.
    std::string noInstance;
};

bool IsPointerTo(const rttr::type& type, const rttr::type& base) {
    // get_raw_type strips every level of pointer: a pointer to a pointer is no reference.
    return type.is_pointer() && !type.get_raw_type().is_pointer() &&
           type.get_raw_type().is_derived_from(base) && !JsonValue::TypeName(type).ends_with("**");
}

bool IsObjectPointer(const rttr::type& type) {
    return IsPointerTo(type, rttr::type::get<Object>());
}

bool IsAssetPointer(const rttr::type& type) {
    return IsPointerTo(type, rttr::type::get<DataAsset>());
}

// Scene objects and data assets are reached through their pointers: walked into and called,
// never copied, so nothing needs writing back after a change inside them.
bool IsReference(const rttr::type& type) {
    return IsObjectPointer(type) || IsAssetPointer(type);
}

rttr::instance InstanceOf(Node& node) {
    return node.isStatic ? rttr::instance() : rttr::instance(node.value);
}

// Asked without making an rttr::instance: making one of a null pointer binds a reference to
// the null pointee inside reflection, which is undefined.
bool IsNullPointer(const rttr::variant& value) {
    if (!value.get_type().is_pointer()) return false;
    bool isNull = false;
    value.convert<std::nullptr_t>(&isNull);
    return isNull;
}

// The pointee of a pointer variant as T (const pointers too), or null.
template <typename T> const T* Pointee(const rttr::variant& value) {
    if (IsNullPointer(value)) return nullptr;
    const rttr::instance object(value);
    return object.is_valid() ? object.try_convert<T>() : nullptr;
}

bool IsNullObject(Node& node) {
    return !node.isStatic && IsReference(node.value.get_type()) && IsNullPointer(node.value);
}

rttr::type TypeOf(Node& node) {
    if (node.isStatic) return node.staticType;
    // A null pointer has no derived type to ask for: its declared one answers.
    if (IsReference(node.value.get_type()))
        return IsNullObject(node) ? node.value.get_type().get_raw_type()
                                  : rttr::instance(node.value).get_derived_type();
    return node.value.get_type();
}

bool IsList(const Node& node) {
    return !node.isStatic && node.value.get_type().is_sequential_container();
}

template <typename Range> std::string NameList(const Range& items) {
    std::vector<std::string> names;
    for (const auto& item : items) {
        std::string name = item.get_name().to_string();
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name)); // overloads
    }
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : ", ") + name;
    return out;
}

Error NoField(Node& owner, const std::string& name) {
    if (IsList(owner)) return MakeError(owner.where + " is a list: use [index] or .Count, not ." + name);
    const rttr::type type = TypeOf(owner);
    // Ref fields are values to reflection; a tester reaches their target by its id instead.
    if (JsonValue::TypeName(type).rfind("platform::Ref<", 0) == 0)
        return MakeError(owner.where + " is a reference: get it for the object id, then follow it with @ID");
    if (type.get_method(name).is_valid())
        return MakeError(owner.where + "." + name + " is a method: use call");
    if (type.get_properties().empty())
        return MakeError(owner.where + " (" + JsonValue::TypeName(type) + ") has no fields");
    return MakeError(owner.where + " has no field " + Quoted(name) +
                     " (fields: " + NameList(type.get_properties()) + ")");
}

Result<rttr::property> FindProperty(Node& owner, const std::string& name) {
    if (IsNullObject(owner)) return MakeError(owner.where + " is null");
    const rttr::type type = TypeOf(owner);
    const rttr::property property = type.get_property(name);
    if (!property.is_valid()) return NoField(owner, name);
    if (owner.isStatic && !property.is_static()) {
        if (!owner.noInstance.empty()) return MakeError(owner.noInstance);
        return MakeError(owner.where + "." + name + ": " + JsonValue::TypeName(type) +
                         " is not a component class, so only its static fields and methods can be reached");
    }
    return property;
}

// The element as a value of its own: sequential views hand out reference wrappers.
rttr::variant Element(const rttr::variant_sequential_view& view, std::size_t index) {
    rttr::variant item = view.get_value(index);
    if (item.get_type() != view.get_value_type() && item.get_type().is_wrapper())
        return item.extract_wrapped_value();
    return item;
}

Status CheckIndex(const rttr::variant_sequential_view& view, const Node& owner, std::size_t index) {
    if (!view.is_valid()) return MakeError(owner.where + " is not a list");
    if (index >= view.get_size())
        return MakeError(owner.where + "[" + std::to_string(index) + "]: index " + std::to_string(index) +
                         " is out of range (" + std::to_string(view.get_size()) + " elements)");
    return {};
}

// Reads one member of owner, for walking on or for answering get.
Result<Node> Member(Node& owner, const AutomationPath::Segment& segment) {
    if (segment.isIndex) {
        if (!IsList(owner)) return MakeError(owner.where + " is not a list");
        const rttr::variant_sequential_view view = owner.value.create_sequential_view();
        if (Status ok = CheckIndex(view, owner, segment.index); !ok) return MakeError(ok.ErrorText());
        return Node{Element(view, segment.index),
                    rttr::type::get<void>(),
                    owner.where + "[" + std::to_string(segment.index) + "]",
                    false,
                    {}};
    }
    if (segment.name == "Count" && IsList(owner)) {
        const auto size = static_cast<std::int64_t>(owner.value.create_sequential_view().get_size());
        return Node{rttr::variant(size), rttr::type::get<void>(), owner.where + ".Count", false, {}};
    }
    auto property = FindProperty(owner, segment.name);
    if (!property) return MakeError(property.ErrorText());
    rttr::variant value = property.Value().get_value(InstanceOf(owner));
    if (!value.is_valid()) return MakeError(owner.where + "." + segment.name + ": the field cannot be read");
    return Node{std::move(value), rttr::type::get<void>(), owner.where + "." + segment.name, false, {}};
}

// References to scene objects read as their object's id, as they do in content: a component
// stands for its GameObject. Data assets read as their content path.
json ObjectId(const Object* object) {
    if (object == nullptr) return nullptr;
    if (const auto* component = dynamic_cast<const Component*>(object))
        return component->GetGameObject()->GetInstanceId();
    return object->GetInstanceId();
}

Result<json> ValueJson(const rttr::variant& value, const std::string& where);

// Every field of object that has a JSON form, by name; fields without one are left out.
json FieldsOf(const rttr::instance& object, const rttr::type& type, bool staticOnly,
              const std::string& where) {
    json out = json::object();
    for (const rttr::property& property : type.get_properties()) {
        if (staticOnly && !property.is_static()) continue;
        const std::string name = property.get_name().to_string();
        const rttr::variant value = property.get_value(object);
        if (!value.is_valid()) continue;
        if (auto written = ValueJson(value, where + "." + name)) out[name] = std::move(written).Value();
    }
    return out;
}

// Each element as ValueJson reads it; handles (Ref) read as what they point at.
Result<json> ListJson(const rttr::variant_sequential_view& view, const std::string& where) {
    json out = json::array();
    for (std::size_t i = 0; i < view.get_size(); ++i) {
        rttr::variant item = view.get_value(i);
        if (item.get_type().is_wrapper()) item = item.extract_wrapped_value();
        auto element = ValueJson(item, where + "[" + std::to_string(i) + "]");
        if (!element) return element;
        out.push_back(std::move(element).Value());
    }
    return out;
}

Result<json> ValueJson(const rttr::variant& value, const std::string& where) {
    const rttr::type type = value.get_type();
    if (IsObjectPointer(type)) return ObjectId(Pointee<Object>(value));
    if (IsAssetPointer(type)) return detail::WriteAssetReference(Pointee<DataAsset>(value));
    if (type.is_pointer()) {
        if (IsNullPointer(value)) return json(nullptr);
        if (auto written = JsonValue::Write(value)) return written;
        // A pointer to a list (a manager handing out its own list) reads as the list.
        if (const rttr::variant_sequential_view view = value.create_sequential_view(); view.is_valid())
            return ListJson(view, where);
        // A pointer to a record reads as the record it points at.
        const rttr::instance object(value);
        if (!object.get_derived_type().get_properties().empty())
            return FieldsOf(object, object.get_derived_type(), false, where);
    }
    if (type.is_sequential_container()) {
        const rttr::variant_sequential_view view = value.create_sequential_view();
        if (view.is_valid() && IsReference(view.get_value_type())) return ListJson(view, where);
    }
    auto written = JsonValue::Write(value);
    if (!written) return MakeError(where + ": " + written.ErrorText());
    return written;
}

Result<json> ToJson(Node& node) {
    return ValueJson(node.value, node.where);
}

// What get answers for a path that ends at a component, a data asset or a class of static
// fields: its fields, by name.
json Fields(Node& node) {
    if (IsNullObject(node)) return nullptr;
    return FieldsOf(InstanceOf(node), TypeOf(node), node.isStatic, node.where);
}

// Reflection passes a nullptr_t argument to any pointer parameter by reading its bytes as that
// pointer; a static one is all zero bytes, which a variant holding nullptr does not promise.
const std::nullptr_t NULL_POINTER{};

// A pointer parameter to a scene object takes an object id (or null), as reference fields do.
Result<rttr::variant> ObjectArgument(World& world, const json& value, const rttr::type& type,
                                     const std::string& at) {
    const rttr::type target = type.get_raw_type();
    Object* object = nullptr;
    if (value.is_number_integer()) {
        GameObject* found = world.FindByInstanceId(value.get<std::int64_t>());
        if (found == nullptr) return MakeError(at + ": no object with id " + Short(value));
        object = found;
        if (!rttr::type::get<GameObject>().is_derived_from(target)) {
            object = found->GetComponent(target);
            if (object == nullptr)
                return MakeError(at + ": object " + Short(value) + " has no " + JsonValue::TypeName(target));
        }
    } else if (!value.is_null()) {
        return MakeError(at + ": expected an object id or null, got " + Short(value));
    }
    // No variant: reflection cannot cast a null pointer, so Call passes NULL_POINTER for it.
    if (object == nullptr) return rttr::variant();
    rttr::variant converted(object);
    if (!converted.convert(type))
        return MakeError(at + ": an object id cannot be passed as " + JsonValue::TypeName(type));
    return converted;
}

// A pointer parameter to a data asset takes its content path (or null), as asset fields do.
Result<rttr::variant> AssetArgument(const json& value, const rttr::type& type, const std::string& at) {
    if (value.is_null()) return rttr::variant();
    auto found = detail::ReadAssetReference(value, type.get_raw_type(), at);
    if (!found) return MakeError(found.ErrorText());
    rttr::variant converted(found.Value());
    if (!converted.convert(type))
        return MakeError(at + ": an asset path cannot be passed as " + JsonValue::TypeName(type));
    return converted;
}

Result<std::vector<rttr::variant>> ConvertArguments(World& world, const rttr::method& method,
                                                    const json& args, const std::string& where) {
    std::vector<rttr::variant> out;
    std::size_t i = 0;
    for (const rttr::parameter_info& parameter : method.get_parameter_infos()) {
        std::string at = "args[" + std::to_string(i) + "]";
        if (!parameter.get_name().empty()) at += " (" + parameter.get_name().to_string() + ")";
        const rttr::type type = parameter.get_type();
        auto value = IsObjectPointer(type)  ? ObjectArgument(world, args[i], type, at)
                     : IsAssetPointer(type) ? AssetArgument(args[i], type, at)
                                            : JsonValue::Read(args[i], type, nullptr, at);
        if (!value) return MakeError(where + ": " + value.ErrorText());
        out.push_back(std::move(value).Value());
        ++i;
    }
    return out;
}

std::string Signature(const rttr::method& method) {
    std::string out;
    for (const rttr::parameter_info& parameter : method.get_parameter_infos()) {
        if (!out.empty()) out += ", ";
        out += JsonValue::TypeName(parameter.get_type());
        if (!parameter.get_name().empty()) {
            out += ' ';
            out += parameter.get_name().to_string();
        }
    }
    return out;
}

std::string Arguments(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " argument" : " arguments");
}

// Turns the head (@ID, or a class name) into the node the members start from, and tells how many
// members the head used up (a component class after @ID is part of the head).
Result<Node> Head(World& world, const AutomationPath& path, std::size_t& used) {
    used = 0;
    if (path.StartsWithAsset()) {
        std::string at = "asset:" + path.AssetPath();
        auto asset = AssetDatabase::LoadDataAsset(path.AssetPath());
        if (!asset) return MakeError(at + ": " + asset.ErrorText());
        return Node{rttr::variant(asset.Value()), rttr::type::get<void>(), at, false, {}};
    }
    if (path.StartsWithObjectId()) {
        std::string at = "@";
        at += std::to_string(path.ObjectId());
        GameObject* object = world.FindByInstanceId(path.ObjectId());
        if (object == nullptr)
            return MakeError(at + ": no object with id " + std::to_string(path.ObjectId()));
        const auto& members = path.Members();
        if (members.empty() || members[0].isIndex ||
            rttr::type::get<GameObject>().get_property(members[0].name))
            return Node{rttr::variant(object), rttr::type::get<void>(), at, false, {}};
        const std::string& name = members[0].name;
        const rttr::type type = rttr::type::get_by_name(name);
        if (!type.is_valid() || !type.is_derived_from(rttr::type::get<Component>()))
            return MakeError(at + ": " + Quoted(name) + " is neither a GameObject field (" +
                             NameList(rttr::type::get<GameObject>().get_properties()) +
                             ") nor a component class");
        Component* component = object->GetComponent(type);
        if (component == nullptr)
            return MakeError(at + ": object " + std::to_string(path.ObjectId()) + " (" +
                             Quoted(object->GetName()) + ") has no " + name + " component");
        used = 1;
        return Node{rttr::variant(component), rttr::type::get<void>(), at + "." + name, false, {}};
    }
    const std::string& name = path.HeadClass();
    const rttr::type type = rttr::type::get_by_name(name);
    if (!type.is_valid() || !type.is_class()) return MakeError("unknown class " + Quoted(name));
    if (type.is_derived_from(rttr::type::get<Component>())) {
        // Inactive ones count: a menu singleton lives on an object that is hidden until needed.
        Component* component = world.FindObjectOfType(type, true);
        // Its static fields and methods need no instance.
        if (component == nullptr)
            return Node{rttr::variant(), type, name, true, "no live " + name + " in the scene"};
        return Node{rttr::variant(component), rttr::type::get<void>(), name, false, {}};
    }
    return Node{rttr::variant(), type, name, true, {}};
}

// Follows the members [from, to) starting at node.
Status Walk(Node& node, const std::vector<AutomationPath::Segment>& members, std::size_t from,
            std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        auto next = Member(node, members[i]);
        if (!next) return MakeError(next.ErrorText());
        node = std::move(next).Value();
    }
    return {};
}

// A path that stops at an object or class, where a field or method name was needed.
Error NameAField(Node& node) {
    return MakeError(node.where + ": name a field (fields: " + NameList(TypeOf(node).get_properties()) + ")");
}

Error NameAMethod(Node& node) {
    return MakeError(node.where + ": name a method (methods: " + NameList(TypeOf(node).get_methods()) + ")");
}

Status SetMember(Node& owner, const std::vector<AutomationPath::Segment>& members, std::size_t i,
                 const json& value);

// Sets the rest of the path inside child, then stores child back into owner: fields and list
// elements are copies, so the change only lands once every level has been written back. Objects
// are reached through pointers and need no writing back.
template <typename StoreBack>
Status SetInside(Node& child, const std::vector<AutomationPath::Segment>& members, std::size_t i,
                 const json& value, StoreBack store) {
    if (IsReference(child.value.get_type())) return SetMember(child, members, i, value);
    if (Status set = SetMember(child, members, i, value); !set) return set;
    if (!store(child.value)) return MakeError(child.where + ": the changed value cannot be stored back");
    return {};
}

Status SetMember(Node& owner, const std::vector<AutomationPath::Segment>& members, std::size_t i,
                 const json& value) {
    const AutomationPath::Segment& segment = members[i];
    const bool last = i + 1 == members.size();
    if (segment.isIndex) {
        if (!IsList(owner)) return MakeError(owner.where + " is not a list");
        rttr::variant_sequential_view view = owner.value.create_sequential_view();
        if (Status ok = CheckIndex(view, owner, segment.index); !ok) return ok;
        Node element{Element(view, segment.index),
                     rttr::type::get<void>(),
                     owner.where + "[" + std::to_string(segment.index) + "]",
                     false,
                     {}};
        if (last) {
            if (Status read = JsonValue::ReadInto(value, element.value, nullptr, element.where); !read)
                return read;
            if (!view.set_value(segment.index, element.value))
                return MakeError(element.where + ": the value cannot be stored in the list");
            return {};
        }
        return SetInside(element, members, i + 1, value,
                         [&](const rttr::variant& v) { return view.set_value(segment.index, v); });
    }
    if (segment.name == "Count" && IsList(owner))
        return MakeError(owner.where + ".Count is read-only: it is the length of the list");
    auto found = FindProperty(owner, segment.name);
    if (!found) return MakeError(found.ErrorText());
    const rttr::property property = found.Value();
    const std::string at = owner.where + "." + segment.name;
    if (last) {
        if (!owner.isStatic)
            return JsonValue::SetField(InstanceOf(owner), segment.name, value, nullptr, owner.where);
        if (property.is_readonly()) return MakeError(at + ": the field is read-only");
        auto read = JsonValue::Read(value, property.get_type(), nullptr, at);
        if (!read) return MakeError(read.ErrorText());
        if (!property.set_value(rttr::instance(), read.Value()))
            return MakeError(at + ": the field cannot be set");
        return {};
    }
    Node child{property.get_value(InstanceOf(owner)), rttr::type::get<void>(), at, false, {}};
    if (!child.value.is_valid()) return MakeError(at + ": the field cannot be read");
    if (property.is_readonly() && !IsReference(child.value.get_type()))
        return MakeError(at + ": the field is read-only, so nothing inside it can be set");
    return SetInside(child, members, i + 1, value,
                     [&](const rttr::variant& v) { return property.set_value(InstanceOf(owner), v); });
}

} // namespace

Result<AutomationPath> AutomationPath::Parse(std::string_view text) {
    AutomationPath path;
    path.text = std::string(text);
    if (text.empty()) return MakeError("the path is empty");
    if (text.size() > MAX_LENGTH)
        return MakeError("the path is longer than " + std::to_string(MAX_LENGTH) + " characters");
    std::size_t i = 0;
    auto at = [&](std::size_t position) { return " at character " + std::to_string(position + 1); };
    auto nameEnd = [&](std::size_t from) {
        std::size_t end = from;
        while (end < text.size() && text[end] != '.' && text[end] != '[' && text[end] != ']')
            ++end;
        return end;
    };
    if (text.rfind(ASSET_PREFIX, 0) == 0) {
        // Content paths hold dots of their own: the asset's ends with the first ".json" that
        // ends the path or is followed by a member.
        const std::size_t from = ASSET_PREFIX.size();
        std::size_t end = text.find(".json", from);
        while (end != std::string_view::npos && end + 5 < text.size() && text[end + 5] != '.' &&
               text[end + 5] != '[')
            end = text.find(".json", end + 1);
        if (end == std::string_view::npos || end == from)
            return MakeError("expected a content path ending in .json after \"asset:\"" + at(from));
        path.assetPath = std::string(text.substr(from, end + 5 - from));
        path.hasAsset = true;
        i = end + 5;
    } else if (text[0] == '@') {
        std::size_t end = 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        const auto parsed = std::from_chars(text.data() + 1, text.data() + end, path.objectId);
        if (end == 1 || parsed.ec != std::errc())
            return MakeError("expected an object id after \"@\"" + at(1));
        path.hasObjectId = true;
        i = end;
    } else {
        const std::size_t end = nameEnd(0);
        if (end == 0) return MakeError("the path must start with a class name or @ID" + at(0));
        path.headClass = std::string(text.substr(0, end));
        i = end;
    }
    while (i < text.size()) {
        Segment segment;
        if (text[i] == '.') {
            const std::size_t end = nameEnd(i + 1);
            if (end == i + 1) return MakeError("expected a name after \".\"" + at(i));
            segment.name = std::string(text.substr(i + 1, end - i - 1));
            i = end;
        } else if (text[i] == '[') {
            std::size_t end = i + 1;
            while (end < text.size() && text[end] >= '0' && text[end] <= '9')
                ++end;
            const auto parsed = std::from_chars(text.data() + i + 1, text.data() + end, segment.index);
            if (end == i + 1 || end >= text.size() || text[end] != ']' || parsed.ec != std::errc())
                return MakeError("expected a list index like [0]" + at(i));
            segment.isIndex = true;
            i = end + 1;
        } else {
            return MakeError("unexpected " + Quoted(text.substr(i, 1)) + at(i));
        }
        path.members.push_back(std::move(segment));
    }
    return path;
}

Result<json> AutomationPath::Get(World& world) const {
    std::size_t used = 0;
    auto head = Head(world, *this, used);
    if (!head) return MakeError(head.ErrorText());
    Node node = std::move(head).Value();
    if (used == members.size()) {
        if (const GameObject* object = node.isStatic ? nullptr : Pointee<GameObject>(node.value))
            return Describe(*object);
        if (!node.noInstance.empty()) return MakeError(node.noInstance);
        return Fields(node);
    }
    if (Status walked = Walk(node, members, used, members.size()); !walked)
        return MakeError(walked.ErrorText());
    return ToJson(node);
}

Status AutomationPath::Set(World& world, const json& value) const {
    std::size_t used = 0;
    auto head = Head(world, *this, used);
    if (!head) return MakeError(head.ErrorText());
    Node node = std::move(head).Value();
    if (used == members.size()) return NameAField(node);
    return SetMember(node, members, used, value);
}

Result<json> AutomationPath::Call(World& world, const json& args) const {
    std::size_t used = 0;
    auto head = Head(world, *this, used);
    if (!head) return MakeError(head.ErrorText());
    Node owner = std::move(head).Value();
    if (used == members.size()) return NameAMethod(owner);
    if (members.back().isIndex) {
        if (Status walked = Walk(owner, members, used, members.size()); !walked)
            return MakeError(walked.ErrorText());
        if (IsNullObject(owner)) return MakeError(owner.where + " is null");
        return NameAMethod(owner);
    }
    if (Status walked = Walk(owner, members, used, members.size() - 1); !walked)
        return MakeError(walked.ErrorText());
    if (IsNullObject(owner)) return MakeError(owner.where + " is null");
    if (!owner.isStatic && !IsReference(owner.value.get_type()))
        return MakeError(owner.where + " is a " + JsonValue::TypeName(owner.value.get_type()) +
                         " value; methods are called on components and on classes of static operations");
    const std::string& name = members.back().name;
    const std::string where = owner.where + "." + name;
    const rttr::type type = TypeOf(owner);
    std::vector<rttr::method> candidates;
    for (const rttr::method& method : type.get_methods())
        if (method.get_name() == name) candidates.push_back(method);
    if (candidates.empty()) {
        return MakeError(owner.where + " has no method " + Quoted(name) +
                         " (methods: " + NameList(type.get_methods()) + ")");
    }
    std::vector<rttr::method> fitting;
    for (const rttr::method& method : candidates)
        if (method.get_parameter_infos().size() == args.size()) fitting.push_back(method);
    if (fitting.empty()) {
        const rttr::method& method = candidates.front();
        return MakeError(where + " takes " + Arguments(method.get_parameter_infos().size()) + " (" +
                         Signature(method) + "), got " + std::to_string(args.size()));
    }
    // Overloads of one arity: the first whose parameters all take the arguments.
    std::string firstError;
    for (const rttr::method& method : fitting) {
        if (owner.isStatic && !method.is_static()) {
            if (firstError.empty())
                firstError =
                    !owner.noInstance.empty()
                        ? owner.noInstance
                        : where + " is not static: call it on a live object (a component class or @ID)";
            continue;
        }
        auto converted = ConvertArguments(world, method, args, where);
        if (!converted) {
            if (firstError.empty()) firstError = converted.ErrorText();
            continue;
        }
        std::vector<rttr::argument> arguments;
        for (const rttr::variant& v : converted.Value())
            arguments.push_back(v.is_valid() ? rttr::argument(v) : rttr::argument(NULL_POINTER));
        rttr::variant result = method.is_static() ? method.invoke_variadic(rttr::instance(), arguments)
                                                  : method.invoke_variadic(InstanceOf(owner), arguments);
        if (!result.is_valid())
            return MakeError(where + ": the call did not go through (" + Signature(method) + ")");
        if (method.get_return_type() == rttr::type::get<void>()) return json(nullptr);
        Node returned{std::move(result), rttr::type::get<void>(), where + "()", false, {}};
        return ToJson(returned);
    }
    return MakeError(firstError);
}

json AutomationPath::Describe(const GameObject& object) {
    json position = nullptr;
    if (auto written = JsonValue::Write(rttr::variant(object.GetTransform()->GetPosition())))
        position = written.Value();
    return json{{"id", object.GetInstanceId()},
                {"name", object.GetName()},
                {"path", object.Path()},
                {"active", object.ActiveInHierarchy()},
                {"position", std::move(position)}};
}

} // namespace platform
