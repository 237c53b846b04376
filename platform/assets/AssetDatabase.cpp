/*
 * Turns JSON under the content root into templates, data assets and scenes. Templates and data
 * assets are cached by path; a scene is read anew on each build. Object trees are built in two
 * passes: Builder::Node creates the objects and queues their field JSON, then ApplyFields sets the
 * fields, so a reference can point at an object that comes later in the tree. Setting a field can
 * load another template or data asset through the converters at the end, so the load functions
 * re-enter each other and share one Store. An error whose file is already set passes outward with
 * its location unchanged.
 */
#include "platform/assets/AssetDatabase.h"

#include "platform/assets/TemplatePool.h"

#include "platform/assets/AssetReferences.h"
#include "platform/assets/FieldRules.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/World.h"
#include "platform/reflect/JsonTreePath.h"
#include "platform/reflect/JsonValue.h"

#include <cstdint>
#include <fstream>
#include <rttr/registration>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

namespace platform {
namespace {

struct Store {
    std::filesystem::path root;
    // Keyed by the path text exactly as given, with no normalising: "a.json" and "./a.json" would
    // be two entries. The unique_ptr keeps each asset at a fixed address while the map grows, so
    // pointers handed out earlier stay valid.
    std::unordered_map<std::string, std::unique_ptr<Template>> templates;
    std::unordered_map<std::string, std::unique_ptr<DataAsset>> dataAssets;
    std::unordered_set<std::string> templatesLoading; // cycle guard
    // Data assets in the order they entered the cache. Assets that load while another is loading
    // may point at it, so when it fails they leave the cache with it.
    std::vector<std::string> dataAssetOrder;
    AssetDatabase::ObjectGraphReader objectGraphReader;
};

// Created on first use, so code that runs during static initialisation, such as a reader
// installing itself, finds the store ready.
Store& S() {
    static Store store;
    return store;
}

// Compact text for error messages. With the default handler, dump throws on invalid UTF-8;
// replacing the bad bytes keeps an error report from turning into an exception.
std::string JsonText(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// For faults inside a content file. Setting the file here matters further out: Located, Fail and
// ReferencedFileError add their own location only to an error whose file is empty.
Error FileError(const std::string& file, std::string message) {
    Error error = MakeError(std::move(message));
    error.file = file;
    return error;
}

// Where the first value nested deeper than the limit sits, or empty when none is. Walked with an
// explicit stack: a recursive walk is what the limit protects against.
std::string TooDeep(const nlohmann::json& root, std::size_t limit) {
    // One entry per open container, the root included. With a limit of 2, [[1]] passes, because
    // the number is no container, while [[[]]] is refused when the third array would be pushed.
    std::vector<JsonTreeLevel> stack;
    if (root.is_structured()) stack.push_back({&root, root.cbegin()});
    while (!stack.empty()) {
        JsonTreeLevel& top = stack.back();
        if (top.next == top.value->cend()) {
            stack.pop_back();
            // The parent's iterator moves on only once its child is finished. Until then it stays
            // on that child, so the iterators on the stack spell out the path that JsonTreePath
            // turns into text.
            if (!stack.empty()) ++stack.back().next;
            continue;
        }
        const nlohmann::json& child = *top.next;
        if (!child.is_structured()) {
            ++top.next;
            continue;
        }
        if (stack.size() >= limit) return JsonTreePath(stack);
        stack.push_back({&child, child.cbegin()});
    }
    return {};
}

// Content paths are relative to the content root and may not leave it.
Status CheckContentPath(const std::string& path) {
    if (path.empty()) return MakeError("empty content path");
    std::filesystem::path p(path);
    // Joining the root with an absolute path would drop the root, since the path's / operator lets
    // an absolute right side replace the left.
    if (p.is_absolute())
        return MakeError("content path \"" + path + "\" must be relative to the content root");
    // Compares whole path parts: "a/../b.json" is refused even though it would end up inside the
    // root, while "a..b.json" is an ordinary file name and passes.
    for (const auto& part : p)
        if (part == "..") return MakeError("content path \"" + path + "\" may not leave the content root");
    return {};
}

// The key that names an object's class in content. Files written before it was introduced name
// the class with "type"; an object without "class" is read that way, and then "type" is no field.
constexpr const char* CLASS_KEY = "class";
constexpr const char* OLD_CLASS_KEY = "type";

// The presence of "class" decides, not its value: {"class": 3, "type": "A"} yields the 3, which
// callers refuse as not a text, and "type" is not tried in its place. Null when neither key is
// there.
const nlohmann::json* ClassKey(const nlohmann::json& object) {
    if (auto it = object.find(CLASS_KEY); it != object.end()) return &*it;
    if (auto it = object.find(OLD_CLASS_KEY); it != object.end()) return &*it;
    return nullptr;
}

// Must choose the same key as ClassKey. The result is passed to SetFields as the key to skip; if
// the two disagreed, the class name would be read as a field, or a real "type" field would be
// dropped.
std::string_view ClassKeyName(const nlohmann::json& object) {
    return object.contains(CLASS_KEY) ? CLASS_KEY : OLD_CLASS_KEY;
}

// Content holds every field to its range rules; tools that set fields later are not held to them.
class RuledRead : public JsonReadContext {
public:
    std::string FieldProblem(const rttr::property& property, const rttr::variant& value) const override {
        return FieldRules::Problem(property, value);
    }
};

// The keys Node understands. A key added to Node must be listed here too, or its check refuses the
// object before the new code is reached.
const std::unordered_set<std::string>& NodeKeys() {
    static const std::unordered_set<std::string> keys = {
        "name", "tag", "layer", "active", "rect", "transform", "components", "children", "template"};
    return keys;
}

// Resolves object paths for the fields of one template instance, or of a whole scene.
class Scope : public ObjectResolver {
public:
    // A Scope is itself the context handed to SetFields, so it has to carry the same range rules
    // as RuledRead.
    std::string FieldProblem(const rttr::property& property, const rttr::variant& value) const override {
        return FieldRules::Problem(property, value);
    }

    // Null selects the scene lookup in ResolveObject. It is filled in after Node returns, which is
    // early enough because paths are resolved only in ApplyFields.
    GameObject* root = nullptr;          // template instance root
    std::vector<GameObject*> sceneRoots; // set instead for a scene

    Result<Object*> ResolveObject(const std::string& path, const rttr::type& target) override {
        GameObject* found = nullptr;
        if (root != nullptr) {
            found = path.empty() || path == "." ? root : root->FindChild(path);
        } else {
            // In a scene the first part of the path names a root: "/Level/Door" and "Level/Door"
            // both give first "Level" and tail "Door".
            std::string_view rest(path);
            if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
            std::size_t slash = rest.find('/');
            std::string_view first = rest.substr(0, slash);
            std::string_view tail =
                slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
            // Root names need not be unique. If two roots are called "Level" and only the second
            // has a "Door", the search goes past the first and finds it; when both have one, the
            // earlier root wins.
            for (GameObject* r : sceneRoots)
                if (r->GetName() == first && (found = r->FindChild(tail)) != nullptr) break;
        }
        if (found == nullptr) return MakeError("no object at path \"" + path + "\"");
        // The field's declared type decides what the path yields: the object itself, or its
        // component of that type.
        if (target == rttr::type::get<GameObject>() || target == rttr::type::get<Object>())
            return static_cast<Object*>(found);
        Component* c = found->GetComponent(target);
        if (c == nullptr)
            return MakeError("object \"" + path + "\" has no " + target.get_name().to_string() +
                             " component");
        return static_cast<Object*>(c);
    }
};

// One queued set of fields for a transform or component, with the location to report if setting
// them fails.
struct PendingFields {
    rttr::instance target;
    // Points into a JSON document owned elsewhere, which must outlive ApplyFields: a cached
    // template's root, the template passed to BuildTemplate, or the document local to BuildScene.
    const nlohmann::json* fields;
    std::string file;
    std::string objectPath;
    std::string component;
    Scope* scope;
};

class Builder {
public:
    Scope* NewScope() {
        scopes.push_back(std::make_unique<Scope>());
        return scopes.back().get();
    }

    // Creates the object for one JSON node and, by recursion, its children, but only queues
    // transform and component fields. Keys are applied on top of what a named template gives: if
    // the template has layer 3 and the node says 5, the object ends up on 5. A transform works the
    // same way, as the template's fields are queued before the node's and the later ones are set
    // last.
    Result<std::unique_ptr<GameObject>> Node(const nlohmann::json& j, const std::string& nodeFile,
                                             const std::string& parentPath, Scope* scope) {
        if (!j.is_object()) return Fail(nodeFile, parentPath, "an object must be a JSON object");
        // A provisional name for the error path below, as the object does not exist yet. A "name"
        // of the wrong kind is reported further down.
        std::string named =
            j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "GameObject";
        std::string here = parentPath.empty() ? named : parentPath + "/" + named;
        // Checked before anything is created or loaded, so a misspelt key is an error instead of
        // being silently ignored.
        for (const auto& [key, value] : j.items()) {
            (void)value;
            if (NodeKeys().count(key) == 0) return Fail(nodeFile, here, "unknown object key \"" + key + "\"");
        }
        std::unique_ptr<GameObject> object;
        std::string path;
        if (j.contains("template")) {
            if (!j["template"].is_string())
                return Fail(nodeFile, parentPath, "\"template\" must be a content path");
            auto tmpl = AssetDatabase::LoadTemplate(j["template"].get<std::string>());
            if (!tmpl.Ok()) return Fail(nodeFile, parentPath, tmpl.GetError());
            // A template instance gets its own scope, so paths inside it start at its own root
            // wherever it is placed. The node's "transform" still uses the outer scope. Errors in
            // the nested Node call name the template's file, with paths starting at its root.
            Scope* inner = NewScope();
            auto built = Node(tmpl.Value()->Root(), tmpl.Value()->Path(), "", inner);
            if (!built.Ok()) return built;
            object = std::move(built.Value());
            inner->root = object.get();
            // The template fixes the object's structure and its kind of transform; the node may
            // only change name, tag, layer, active state and transform fields.
            for (const char* key : {"components", "children", "rect"})
                if (j.contains(key))
                    return Fail(nodeFile, parentPath,
                                std::string("\"") + key + "\" cannot be given beside \"template\"");
        } else {
            bool rect = false;
            if (j.contains("rect")) {
                if (!j["rect"].is_boolean())
                    return Fail(nodeFile, parentPath, "\"rect\" must be true or false");
                rect = j["rect"].get<bool>();
            }
            object = std::make_unique<GameObject>("GameObject", rect);
        }
        if (j.contains("name")) {
            if (!j["name"].is_string()) return Fail(nodeFile, parentPath, "\"name\" must be a text");
            object->SetName(j["name"].get<std::string>());
        }
        // Uses the object's final name, which may come from the template. For a node without
        // "name" under "Level" whose template is called "Enemy", the path is "Level/Enemy", where
        // the provisional one was "Level/GameObject".
        path = parentPath.empty() ? object->GetName() : parentPath + "/" + object->GetName();
        if (j.contains("tag")) {
            if (!j["tag"].is_string()) return Fail(nodeFile, path, "\"tag\" must be a text");
            object->SetTag(j["tag"].get<std::string>());
        }
        if (j.contains("layer")) {
            // Takes a whole number or a layer name. A fraction, even 1.0, is parsed as floating
            // point, becomes -1 here and is refused by the range test.
            const auto& l = j["layer"];
            // Read wide: 4294967297 must not pass as layer 1.
            std::int64_t layer = l.is_number_integer()
                                     ? l.get<std::int64_t>()
                                     : (l.is_string() ? Layers::NameToLayer(l.get<std::string>()) : -1);
            // An unsigned value above INT64_MAX does not fit the signed type it was read into, so
            // it is set to a value the range test refuses.
            if (l.is_number_unsigned() && l.get<std::uint64_t>() > INT64_MAX) layer = -1;
            if (layer < 0 || layer >= Layers::COUNT)
                return Fail(nodeFile, path, "unknown layer " + JsonText(l) + " (a layer name or 0 to 31)");
            object->SetLayer(static_cast<int>(layer));
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) return Fail(nodeFile, path, "\"active\" must be true or false");
            object->SetActive(j["active"].get<bool>());
        }
        if (j.contains("transform")) {
            if (!j["transform"].is_object())
                return Fail(nodeFile, path, "\"transform\" must be an object of fields");
            pending.push_back({rttr::instance(object->GetTransform()), &j["transform"], nodeFile, path,
                               object->GetTransform()->TypeName(), scope});
        }
        if (j.contains("components")) {
            const auto& list = j["components"];
            if (!list.is_array()) return Fail(nodeFile, path, "\"components\" must be a list");
            for (std::size_t i = 0; i < list.size(); ++i) {
                const auto& cj = list[i];
                const nlohmann::json* classKey = cj.is_object() ? ClassKey(cj) : nullptr;
                if (classKey == nullptr || !classKey->is_string())
                    return Fail(nodeFile, path,
                                "component " + std::to_string(i) + " needs a \"" + CLASS_KEY + "\" text");
                std::string typeName = classKey->get<std::string>();
                rttr::type type = rttr::type::get_by_name(typeName);
                if (!type.is_valid())
                    return Fail(nodeFile, path, "unknown component type \"" + typeName + "\"");
                // An object already has its transform from construction, and that one's fields
                // come from the "transform" key, so a transform class in the component list is
                // refused.
                if (!type.is_derived_from(rttr::type::get<Component>()) ||
                    type == rttr::type::get<Transform>() ||
                    type.is_derived_from(rttr::type::get<Transform>()))
                    return Fail(nodeFile, path, "\"" + typeName + "\" is not a component class");
                rttr::variant made = type.create();
                bool ok = false;
                Component* raw = made.is_valid() ? made.convert<Component*>(&ok) : nullptr;
                if (!ok || raw == nullptr)
                    return Fail(nodeFile, path, "component type \"" + typeName + "\" cannot be created");
                // The object takes ownership here, before the fields are queued. The raw pointer
                // in the queue stays good while the tree lives, because moving the owning
                // unique_ptr does not move the component.
                object->AddComponentOwned(std::unique_ptr<Component>(raw));
                pending.push_back({rttr::instance(raw), &cj, nodeFile, path, typeName, scope});
            }
        }
        if (j.contains("children")) {
            const auto& list = j["children"];
            if (!list.is_array()) return Fail(nodeFile, path, "\"children\" must be a list");
            for (const auto& cj : list) {
                // Children share the file and scope of their parent. The depth limit on JSON
                // bounds this recursion within one file: each generation costs two levels, a list
                // and an object, so with 64 levels a template can nest 32 objects, at levels 1, 3
                // and so on up to 63.
                auto child = Node(cj, nodeFile, path, scope);
                if (!child.Ok()) return child;
                object->AddChildOwned(std::move(child.Value()));
            }
        }
        return object;
    }

    // Second pass: every object exists, so references inside the tree resolve. Object rules run
    // once every field of the tree is set.
    Status ApplyFields() {
        // Setting a field may load more templates, but each load uses a Builder of its own, so
        // this list does not grow while it is walked.
        for (PendingFields& p : pending) {
            const std::string_view skip = p.fields->is_object() ? ClassKeyName(*p.fields) : OLD_CLASS_KEY;
            Status s = JsonValue::SetFields(p.target, *p.fields, p.scope, {skip});
            if (!s.Ok()) return Located(s.GetError(), p);
        }
        // A separate loop, because an object rule may only be judged once the fields around it are
        // set too.
        for (PendingFields& p : pending)
            if (Status s = FieldRules::CheckObject(p.target); !s.Ok()) return Located(s.GetError(), p);
        return {};
    }

private:
    // An error from another file (a referenced asset or template) already says where it is.
    static Error Located(Error error, const PendingFields& p) {
        if (!error.file.empty()) return error;
        error.file = p.file;
        error.objectPath = p.objectPath;
        error.component = p.component;
        return error;
    }
    static Error Fail(const std::string& f, const std::string& path, const std::string& message) {
        Error error = MakeError(message);
        error.file = f;
        error.objectPath = path;
        return error;
    }
    // Wraps an error from loading a template. A missing file or bad path comes without a file and
    // is pinned on the node that named it; a fault inside the template keeps its own location.
    static Error Fail(const std::string& f, const std::string& path, Error inner) {
        if (!inner.file.empty()) return inner;
        inner.file = f;
        inner.objectPath = path;
        return inner;
    }

    // Held by pointer because the queue keeps Scope addresses, which must survive this vector
    // growing as nested templates add scopes.
    std::vector<std::unique_ptr<Scope>> scopes;
    std::vector<PendingFields> pending;
};

// The scope's root has to be set between the two passes: Node has no finished root to give it
// earlier, and ApplyFields resolves paths against it. On failure the detached tree is destroyed
// with the local result.
Result<std::unique_ptr<GameObject>> BuildTemplate(const Template& tmpl) {
    Builder builder;
    Scope* scope = builder.NewScope();
    auto built = builder.Node(tmpl.Root(), tmpl.Path(), "", scope);
    if (!built.Ok()) return built;
    scope->root = built.Value().get();
    Status fields = builder.ApplyFields();
    if (!fields.Ok()) return fields.GetError();
    return built;
}

} // namespace

// The returned reference points into the template's JSON, or to a static fallback when there is no
// text name, so it is good for as long as the template lives. The fallback matches the name Node
// gives an unnamed object.
const std::string& Template::Name() const {
    static const std::string none = "GameObject";
    auto it = root.find("name");
    return it != root.end() && it->is_string() ? it->get_ref<const std::string&>() : none;
}

// Leaves the caches alone: a path loaded earlier keeps returning the asset read under the old root
// until Clear is called.
void AssetDatabase::SetContentRoot(std::filesystem::path root) {
    S().root = std::move(root);
}
const std::filesystem::path& AssetDatabase::ContentRoot() {
    return S().root;
}

// Pointers from LoadTemplate and LoadDataAsset dangle after this. The content root and the
// object-graph reader stay set.
void AssetDatabase::Clear() {
    TemplatePool::ClearAll(); // pools are keyed by the templates freed here
    S().templates.clear();
    S().dataAssets.clear();
    S().dataAssetOrder.clear();
}

Result<nlohmann::json> AssetDatabase::ReadJson(const std::string& path) {
    // A bad or missing path is the fault of whoever names it, so these errors name no file.
    Status ok = CheckContentPath(path);
    if (!ok.Ok()) return ok.GetError();
    std::filesystem::path full = S().root / path;
    std::ifstream in(full, std::ios::binary);
    if (!in) return MakeError(path + ": no such content file (looked in " + S().root.string() + ")");
    std::stringstream text;
    text << in.rdbuf();
    return ParseJson(text.str(), path);
}

Result<nlohmann::json> AssetDatabase::ParseJson(std::string_view text, const std::string& file) {
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Every kind: a number too large for a double (1e309) is an out_of_range, not a parse_error.
        std::string what = e.what();
        if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            what.erase(0, close + 2);
        return FileError(file, "not valid JSON: " + what);
    }
    // Runs before the value is handed out, so content read through here has at most MAX_DEPTH
    // containers inside one another. The place of the first one too deep goes into the error's
    // field.
    if (std::string deep = TooDeep(parsed, MAX_DEPTH); !deep.empty()) {
        Error error = FileError(file, "nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
        error.field = std::move(deep);
        return error;
    }
    return parsed;
}

// Returns the cached template or reads and checks it. A template enters the cache only after a
// full trial build, so one that fails is read again on the next request.
Result<const Template*> AssetDatabase::LoadTemplate(const std::string& path) {
    Store& s = S();
    if (auto it = s.templates.find(path); it != s.templates.end())
        return static_cast<const Template*>(it->second.get());
    // The set holds the templates whose trial build is running. If A contains B and B contains A,
    // the request for A made while checking B ends here instead of recursing forever. The same
    // goes for a template field, even in a data asset loaded on the way, that leads back to a
    // template still being checked.
    if (s.templatesLoading.count(path) != 0) return FileError(path, "the template contains itself");
    auto json = ReadJson(path);
    if (!json.Ok()) return json.GetError();
    auto tmpl = std::make_unique<Template>(path, std::move(json.Value()));
    // Build once to check every object, component, field and reference; the result is dropped.
    s.templatesLoading.insert(path);
    auto check = BuildTemplate(*tmpl);
    s.templatesLoading.erase(path);
    if (!check.Ok()) return check.GetError();
    const Template* out = tmpl.get();
    s.templates[path] = std::move(tmpl);
    return out;
}

// Returns one shared instance per path. While loads are nested, the cached instance may still be
// partly read: if A refers to B and B to A, B receives a pointer to A before A's fields are all
// set.
Result<DataAsset*> AssetDatabase::LoadDataAsset(const std::string& path) {
    Store& s = S();
    if (auto it = s.dataAssets.find(path); it != s.dataAssets.end()) return it->second.get();
    auto json = ReadJson(path);
    if (!json.Ok()) return json.GetError();
    const nlohmann::json& j = json.Value();
    const nlohmann::json* classKey = j.is_object() ? ClassKey(j) : nullptr;
    if (classKey == nullptr || !classKey->is_string())
        return FileError(path, std::string("a data asset needs a \"") + CLASS_KEY + "\" text");
    std::string typeName = classKey->get<std::string>();
    rttr::type type = rttr::type::get_by_name(typeName);
    if (!type.is_valid() || !type.is_derived_from(rttr::type::get<DataAsset>()))
        return FileError(path, "\"" + typeName + "\" is not a data asset class");
    rttr::variant made = type.create();
    bool ok = false;
    DataAsset* raw = made.is_valid() ? made.convert<DataAsset*>(&ok) : nullptr;
    if (!ok || raw == nullptr)
        return FileError(path, "data asset class \"" + typeName + "\" cannot be created");
    // Lets WriteAssetReference turn a pointer to this asset back into the path it was loaded from.
    raw->assetPath = path;
    // In the cache before its fields are read, so assets that refer to each other resolve.
    s.dataAssets[path] = std::unique_ptr<DataAsset>(raw);
    // Marks where this load begins in the order list. With X loaded before, loading A, which loads
    // B, gives X, A, B and a mark of 1; if A then fails, A and B are erased and the list is cut
    // back to X.
    const std::size_t firstLoaded = s.dataAssetOrder.size();
    s.dataAssetOrder.push_back(path);
    RuledRead rules;
    // Class metadata chooses how the fields are read; a class without it, or with a false value,
    // is read field by field.
    const rttr::variant graph = type.get_metadata(std::string(OBJECT_GRAPH));
    Status fields;
    if (!(graph.is_valid() && graph.to_bool())) {
        fields = JsonValue::SetFields(rttr::instance(raw), j, &rules, {ClassKeyName(j)});
    } else if (s.objectGraphReader) {
        fields = s.objectGraphReader(j, rttr::instance(raw), &rules);
    } else {
        fields = MakeError("\"" + typeName +
                           "\" is read as an object graph, and no object-graph reader is installed");
    }
    // In a cycle, the asset loaded further in has its object rules checked while the one that led
    // to it may still lack fields.
    if (fields.Ok()) fields = FieldRules::CheckObject(rttr::instance(raw));
    // The erase destroys the asset that raw points to, so raw must not be used on this path.
    if (!fields.Ok()) {
        for (std::size_t i = firstLoaded; i < s.dataAssetOrder.size(); ++i)
            s.dataAssets.erase(s.dataAssetOrder[i]);
        s.dataAssetOrder.resize(firstLoaded);
        return Error(fields.GetError()).InFile(path);
    }
    return raw;
}

void AssetDatabase::SetObjectGraphReader(ObjectGraphReader reader) {
    S().objectGraphReader = std::move(reader);
}

// Builds a fresh tree on each call, owned by the caller. The template itself is not changed and
// can be built again.
Result<std::unique_ptr<GameObject>> AssetDatabase::Build(const Template& tmpl) {
    return BuildTemplate(tmpl);
}

// The name is completed to a path, so "Boot" reads "scenes/Boot.json". Any failure discards the
// roots built so far with the local list.
Result<ObjectTree> AssetDatabase::BuildScene(const std::string& name) {
    std::string path = "scenes/" + name + ".json";
    auto json = ReadJson(path);
    if (!json.Ok()) return json.GetError();
    const nlohmann::json& j = json.Value();
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
        return FileError(path, "a scene needs an \"objects\" list");
    Builder builder;
    // All roots share this one scope, whose root stays null, so a field in one root can refer to
    // an object in another. That is why ApplyFields waits until the whole list has been built.
    Scope* scope = builder.NewScope();
    ObjectTree roots;
    for (const auto& node : j["objects"]) {
        auto built = builder.Node(node, path, "", scope);
        if (!built.Ok()) return built.GetError();
        // The scope keeps a plain pointer; it stays valid when ownership moves to the list on the
        // next line.
        scope->sceneRoots.push_back(built.Value().get());
        roots.push_back(std::move(built.Value()));
    }
    Status fields = builder.ApplyFields();
    if (!fields.Ok()) return fields.GetError();
    return roots;
}

// Run this before loading content that uses layer names, since Node looks them up among the
// defined layers. On an error the world is given no scene builder, though layers defined before
// the bad entry stay defined.
Status AssetDatabase::InstallScenes(World& world) {
    auto list = ReadJson("scenes.json");
    if (!list.Ok()) return list.GetError();
    const nlohmann::json& j = list.Value();
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
        return FileError("scenes.json", "needs a \"scenes\" list of names");
    std::vector<std::string> names;
    for (const auto& n : j["scenes"]) {
        if (!n.is_string()) {
            Error error = FileError("scenes.json", "every entry must be a scene name");
            error.field = "scenes";
            return error;
        }
        names.push_back(n.get<std::string>());
    }
    if (std::filesystem::exists(S().root / "layers.json")) {
        auto layers = ReadJson("layers.json");
        if (!layers.Ok()) return layers.GetError();
        if (!layers.Value().is_object())
            return FileError("layers.json", "expected {\"<layer name>\": <index>}");
        // The JSON parser stores 3 as unsigned and -1 as signed, so each is compared in its own
        // type. A fraction such as 1.5 is neither and is refused.
        for (const auto& [name, index] : layers.Value().items()) {
            // Compared wide: 4294967297 must not pass as layer 1.
            const bool inRange =
                index.is_number_integer() && !index.is_number_unsigned()
                    ? index.get<std::int64_t>() >= 0 && index.get<std::int64_t>() < Layers::COUNT
                    : index.is_number_unsigned() && index.get<std::uint64_t>() < Layers::COUNT;
            if (!inRange) {
                Error error = FileError("layers.json", "a layer index must be an integer from 0 to 31, got " +
                                                           JsonText(index));
                error.field = name;
                return error;
            }
            // The narrowing cast loses nothing, as the value has just been checked to lie below
            // Layers::COUNT.
            Layers::Define(name, static_cast<int>(index.get<std::int64_t>()));
        }
    }
    world.SetSceneBuilder([](const std::string& name) { return BuildScene(name); }, std::move(names));
    return {};
}

namespace {
// A template's tree, built detached; null (with the reason logged) for a missing template.
std::unique_ptr<GameObject> BuildForInstantiate(const Template* tmpl) {
    if (tmpl == nullptr) {
        Log::Error("Instantiate: the template is missing");
        return nullptr;
    }
    auto built = AssetDatabase::Build(*tmpl);
    if (!built.Ok()) {
        Log::Error("Instantiate: {0}", built.ErrorText());
        return nullptr;
    }
    return std::move(built.Value());
}
} // namespace

// Replaces the template root's own position and rotation but leaves its scale. Needs a current
// world, which takes ownership of the tree; the returned pointer does not own it.
GameObject* Instantiate(const Template* tmpl, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent) {
    std::unique_ptr<GameObject> built = BuildForInstantiate(tmpl);
    if (!built) return nullptr;
    Transform* t = built->GetTransform();
    // Placed before Awake runs, as components expect their position from the start.
    if (parent != nullptr) {
        t->SetLocalPosition(parent->GetTransform()->InverseTransformPoint(position));
        // Solves parent * local = wanted for the local rotation. With the parent and the wanted
        // rotation both at 90 degrees about the same axis, the local one is the identity.
        // Normalising removes the rounding error of the product.
        t->SetLocalRotation(glm::normalize(glm::inverse(parent->GetTransform()->GetRotation()) * rotation));
    } else {
        t->SetLocalPosition(position);
        t->SetLocalRotation(rotation);
    }
    return World::Current()->Adopt(std::move(built), parent);
}

GameObject* Instantiate(const Template* tmpl, GameObject* parent) {
    std::unique_ptr<GameObject> built = BuildForInstantiate(tmpl);
    return built ? World::Current()->Adopt(std::move(built), parent) : nullptr;
}

// ---------------------------------------------------------------- reference fields

namespace detail {

Error ReferencedFileError(Error error, const std::string& fieldPath) {
    // A fault inside the referenced file is reported there; one without a file (a bad path) is
    // this field's.
    if (!error.file.empty()) return error;
    return FieldError(fieldPath, error.message);
}

// Reads null as no reference, a number as an instance id in the current world, and a text as a
// path inside the tree being built. For an id or a path the target type picks the object itself or
// one of its components, as in Scope::ResolveObject.
Result<Object*> ReadObjectReference(const nlohmann::json& value, const rttr::type& target,
                                    JsonReadContext* ctx, const std::string& fieldPath) {
    if (value.is_null()) return static_cast<Object*>(nullptr);
    if (value.is_number_integer()) {
        World* w = World::Current();
        GameObject* o = w != nullptr ? w->FindByInstanceId(value.get<std::int64_t>()) : nullptr;
        if (o == nullptr) return FieldError(fieldPath, "no object with id " + JsonText(value));
        if (target == rttr::type::get<GameObject>() || target == rttr::type::get<Object>())
            return static_cast<Object*>(o);
        Component* c = o->GetComponent(target);
        if (c == nullptr)
            return FieldError(fieldPath,
                              "object " + JsonText(value) + " has no " + target.get_name().to_string());
        return static_cast<Object*>(c);
    }
    if (value.is_string()) {
        // Succeeds for a Scope, which can look up paths. It yields null for the data asset context
        // and also when no context was given.
        auto* resolver = dynamic_cast<ObjectResolver*>(ctx);
        if (resolver == nullptr)
            return FieldError(fieldPath,
                              "an object path only resolves inside a template or scene; give an object id");
        auto found = resolver->ResolveObject(value.get<std::string>(), target);
        if (!found.Ok()) return FieldError(fieldPath, found.ErrorText());
        return found;
    }
    return FieldError(fieldPath, "expected an object path, an object id or null, got " + JsonText(value));
}

// Writes the id form, not a path. A component is written as the id of its object, and
// ReadObjectReference finds the component again from the field's type.
nlohmann::json WriteObjectReference(const Object* target) {
    if (target == nullptr) return nullptr;
    if (const auto* c = dynamic_cast<const Component*>(target)) return c->GetGameObject()->GetInstanceId();
    return target->GetInstanceId();
}

// Reading the field loads the asset if it is not cached yet, so a faulty asset makes the object
// that refers to it fail as well.
Result<DataAsset*> ReadAssetReference(const nlohmann::json& value, const rttr::type& target,
                                      const std::string& fieldPath) {
    if (value.is_null()) return static_cast<DataAsset*>(nullptr);
    if (!value.is_string())
        return FieldError(fieldPath, "expected a content path or null, got " + JsonText(value));
    auto loaded = AssetDatabase::LoadDataAsset(value.get<std::string>());
    if (!loaded.Ok()) return ReferencedFileError(loaded.GetError(), fieldPath);
    // Compares the asset's actual class, not just DataAsset, with the class the field expects. On
    // a mismatch the asset stays cached, since its own load succeeded.
    if (!rttr::type::get(*loaded.Value()).is_derived_from(target))
        return FieldError(fieldPath, value.get<std::string>() + " is a " +
                                         rttr::type::get(*loaded.Value()).get_name().to_string() +
                                         ", not a " + target.get_name().to_string());
    return loaded;
}

nlohmann::json WriteAssetReference(const DataAsset* asset) {
    if (asset == nullptr) return nullptr;
    return asset->AssetPath();
}

} // namespace detail
} // namespace platform

// Registration runs during static initialisation, so the converters are in place before content is
// read from main on.
RTTR_REGISTRATION {
    using namespace platform;
    rttr::registration::class_<DataAsset>("DataAsset").property_readonly("assetPath", &DataAsset::AssetPath);
    RegisterObjectReferences<GameObject>();
    RegisterObjectReferences<Component>();
    RegisterObjectReferences<Transform>();
    RegisterObjectReferences<RectTransform>();
    JsonValue::RegisterConverter(
        rttr::type::get<const Template*>(),
        [](const nlohmann::json& value, const rttr::type&, JsonReadContext*,
           const std::string& fieldPath) -> Result<rttr::variant> {
            if (value.is_null()) return rttr::variant(static_cast<const Template*>(nullptr));
            if (!value.is_string())
                return FieldError(fieldPath, "expected a template path or null, got " + JsonText(value));
            // Reading a template field loads and checks that template at once, so a broken one is
            // reported when the referring content loads, not when it is first instantiated.
            auto tmpl = AssetDatabase::LoadTemplate(value.get<std::string>());
            if (!tmpl.Ok()) return detail::ReferencedFileError(tmpl.GetError(), fieldPath);
            return rttr::variant(tmpl.Value());
        },
        [](const rttr::variant& v) -> nlohmann::json {
            // Writes the path, the same form the reader above accepts, so a template field
            // survives being written and read back.
            const Template* t = v.get_value<const Template*>();
            return t != nullptr ? nlohmann::json(t->Path()) : nlohmann::json(nullptr);
        });
}
