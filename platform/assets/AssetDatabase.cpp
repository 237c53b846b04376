#include "platform/assets/AssetDatabase.h"

#include "platform/assets/AssetReferences.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/World.h"
#include "platform/reflect/JsonValue.h"

#include <fstream>
#include <rttr/registration>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

namespace platform {
namespace {

struct Store {
    std::filesystem::path root;
    std::unordered_map<std::string, std::unique_ptr<Template>> templates;
    std::unordered_map<std::string, std::unique_ptr<DataAsset>> dataAssets;
    std::unordered_set<std::string> templatesLoading; // cycle guard
};

Store& S() {
    static Store store;
    return store;
}

// Content paths are relative to the content root and may not leave it.
Status CheckContentPath(const std::string& path) {
    if (path.empty()) return MakeError("empty content path");
    std::filesystem::path p(path);
    if (p.is_absolute())
        return MakeError("content path \"" + path + "\" must be relative to the content root");
    for (const auto& part : p)
        if (part == "..") return MakeError("content path \"" + path + "\" may not leave the content root");
    return {};
}

const std::unordered_set<std::string>& NodeKeys() {
    static const std::unordered_set<std::string> keys = {
        "name", "tag", "layer", "active", "rect", "transform", "components", "children", "template"};
    return keys;
}

// Resolves object paths for the fields of one template instance, or of a whole scene.
class Scope : public ObjectResolver {
public:
    GameObject* root = nullptr;          // template instance root
    std::vector<GameObject*> sceneRoots; // set instead for a scene

    Result<Object*> ResolveObject(const std::string& path, const rttr::type& target) override {
        GameObject* found = nullptr;
        if (root != nullptr) {
            found = path.empty() || path == "." ? root : root->FindChild(path);
        } else {
            std::string_view rest(path);
            if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
            std::size_t slash = rest.find('/');
            std::string_view first = rest.substr(0, slash);
            std::string_view tail =
                slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
            for (GameObject* r : sceneRoots)
                if (r->GetName() == first && (found = r->FindChild(tail)) != nullptr) break;
        }
        if (found == nullptr) return MakeError("no object at path \"" + path + "\"");
        if (target == rttr::type::get<GameObject>() || target == rttr::type::get<Object>())
            return static_cast<Object*>(found);
        Component* c = found->GetComponent(target);
        if (c == nullptr)
            return MakeError("object \"" + path + "\" has no " + target.get_name().to_string() +
                             " component");
        return static_cast<Object*>(c);
    }
};

struct PendingFields {
    rttr::instance target;
    const nlohmann::json* fields;
    std::string where;
    Scope* scope;
};

class Builder {
public:
    Scope* NewScope() {
        scopes.push_back(std::make_unique<Scope>());
        return scopes.back().get();
    }

    Result<std::unique_ptr<GameObject>> Node(const nlohmann::json& j, const std::string& nodeFile,
                                             const std::string& parentPath, Scope* scope) {
        if (!j.is_object()) return Fail(nodeFile, parentPath, "an object must be a JSON object");
        std::string named =
            j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "GameObject";
        std::string here = parentPath.empty() ? named : parentPath + "/" + named;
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
            if (!tmpl.Ok()) return Fail(nodeFile, parentPath, tmpl.ErrorText());
            Scope* inner = NewScope();
            auto built = Node(tmpl.Value()->Root(), tmpl.Value()->Path(), "", inner);
            if (!built.Ok()) return built;
            object = std::move(built.Value());
            inner->root = object.get();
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
        path = parentPath.empty() ? object->GetName() : parentPath + "/" + object->GetName();
        if (j.contains("tag")) {
            if (!j["tag"].is_string()) return Fail(nodeFile, path, "\"tag\" must be a text");
            object->SetTag(j["tag"].get<std::string>());
        }
        if (j.contains("layer")) {
            const auto& l = j["layer"];
            int layer = l.is_number_integer()
                            ? l.get<int>()
                            : (l.is_string() ? Layers::NameToLayer(l.get<std::string>()) : -1);
            if (layer < 0 || layer >= Layers::COUNT) return Fail(nodeFile, path, "unknown layer " + l.dump());
            object->SetLayer(layer);
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) return Fail(nodeFile, path, "\"active\" must be true or false");
            object->SetActive(j["active"].get<bool>());
        }
        if (j.contains("transform")) {
            if (!j["transform"].is_object())
                return Fail(nodeFile, path, "\"transform\" must be an object of fields");
            pending.push_back({rttr::instance(object->GetTransform()), &j["transform"],
                               Where(nodeFile, path, object->GetTransform()->TypeName()), scope});
        }
        if (j.contains("components")) {
            const auto& list = j["components"];
            if (!list.is_array()) return Fail(nodeFile, path, "\"components\" must be a list");
            for (std::size_t i = 0; i < list.size(); ++i) {
                const auto& cj = list[i];
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                    return Fail(nodeFile, path, "component " + std::to_string(i) + " needs a \"type\" text");
                std::string typeName = cj["type"].get<std::string>();
                rttr::type type = rttr::type::get_by_name(typeName);
                if (!type.is_valid())
                    return Fail(nodeFile, path, "unknown component type \"" + typeName + "\"");
                if (!type.is_derived_from(rttr::type::get<Component>()) ||
                    type == rttr::type::get<Transform>() ||
                    type.is_derived_from(rttr::type::get<Transform>()))
                    return Fail(nodeFile, path, "\"" + typeName + "\" is not a component class");
                rttr::variant made = type.create();
                bool ok = false;
                Component* raw = made.is_valid() ? made.convert<Component*>(&ok) : nullptr;
                if (!ok || raw == nullptr)
                    return Fail(nodeFile, path, "component type \"" + typeName + "\" cannot be created");
                object->AddComponentOwned(std::unique_ptr<Component>(raw));
                pending.push_back({rttr::instance(raw), &cj, Where(nodeFile, path, typeName), scope});
            }
        }
        if (j.contains("children")) {
            const auto& list = j["children"];
            if (!list.is_array()) return Fail(nodeFile, path, "\"children\" must be a list");
            for (const auto& cj : list) {
                auto child = Node(cj, nodeFile, path, scope);
                if (!child.Ok()) return child;
                object->AddChildOwned(std::move(child.Value()));
            }
        }
        return object;
    }

    // Second pass: every object exists, so references inside the tree resolve.
    Status ApplyFields() {
        for (PendingFields& p : pending) {
            Status s = JsonValue::SetFields(p.target, *p.fields, p.scope, {"type"});
            if (!s.Ok()) return MakeError(p.where + ": " + s.ErrorText());
        }
        return {};
    }

private:
    static std::string Where(const std::string& f, const std::string& path, const std::string& component) {
        return f + ": object \"" + path + "\", component " + component;
    }
    static Error Fail(const std::string& f, const std::string& path, const std::string& message) {
        if (message.rfind(f + ":", 0) == 0 || message.find(".json:") != std::string::npos)
            return MakeError(message);
        return MakeError(f + (path.empty() ? "" : ": object \"" + path + "\"") + ": " + message);
    }

    std::vector<std::unique_ptr<Scope>> scopes;
    std::vector<PendingFields> pending;
};

Result<std::unique_ptr<GameObject>> BuildTemplate(const Template& tmpl) {
    Builder builder;
    Scope* scope = builder.NewScope();
    auto built = builder.Node(tmpl.Root(), tmpl.Path(), "", scope);
    if (!built.Ok()) return built;
    scope->root = built.Value().get();
    Status fields = builder.ApplyFields();
    if (!fields.Ok()) return MakeError(fields.ErrorText());
    return built;
}

} // namespace

const std::string& Template::Name() const {
    static const std::string none = "GameObject";
    auto it = root.find("name");
    return it != root.end() && it->is_string() ? it->get_ref<const std::string&>() : none;
}

void AssetDatabase::SetContentRoot(std::filesystem::path root) {
    S().root = std::move(root);
}
const std::filesystem::path& AssetDatabase::ContentRoot() {
    return S().root;
}

void AssetDatabase::Clear() {
    S().templates.clear();
    S().dataAssets.clear();
}

Result<nlohmann::json> AssetDatabase::ReadJson(const std::string& path) {
    Status ok = CheckContentPath(path);
    if (!ok.Ok()) return MakeError(ok.ErrorText());
    std::filesystem::path full = S().root / path;
    std::ifstream in(full, std::ios::binary);
    if (!in) return MakeError(path + ": no such content file (looked in " + S().root.string() + ")");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        return MakeError(path + ": not valid JSON: " + e.what());
    }
}

Result<const Template*> AssetDatabase::LoadTemplate(const std::string& path) {
    Store& s = S();
    if (auto it = s.templates.find(path); it != s.templates.end())
        return static_cast<const Template*>(it->second.get());
    if (s.templatesLoading.count(path) != 0) return MakeError(path + ": the template contains itself");
    auto json = ReadJson(path);
    if (!json.Ok()) return MakeError(json.ErrorText());
    auto tmpl = std::make_unique<Template>(path, std::move(json.Value()));
    // Build once to check every object, component, field and reference; the result is dropped.
    s.templatesLoading.insert(path);
    auto check = BuildTemplate(*tmpl);
    s.templatesLoading.erase(path);
    if (!check.Ok()) return MakeError(check.ErrorText());
    const Template* out = tmpl.get();
    s.templates[path] = std::move(tmpl);
    return out;
}

Result<DataAsset*> AssetDatabase::LoadDataAsset(const std::string& path) {
    Store& s = S();
    if (auto it = s.dataAssets.find(path); it != s.dataAssets.end()) return it->second.get();
    auto json = ReadJson(path);
    if (!json.Ok()) return MakeError(json.ErrorText());
    const nlohmann::json& j = json.Value();
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        return MakeError(path + ": a data asset needs a \"type\" text");
    std::string typeName = j["type"].get<std::string>();
    rttr::type type = rttr::type::get_by_name(typeName);
    if (!type.is_valid() || !type.is_derived_from(rttr::type::get<DataAsset>()))
        return MakeError(path + ": \"" + typeName + "\" is not a data asset class");
    rttr::variant made = type.create();
    bool ok = false;
    DataAsset* raw = made.is_valid() ? made.convert<DataAsset*>(&ok) : nullptr;
    if (!ok || raw == nullptr)
        return MakeError(path + ": data asset type \"" + typeName + "\" cannot be created");
    raw->assetPath = path;
    // In the cache before its fields are read, so assets that refer to each other resolve.
    s.dataAssets[path] = std::unique_ptr<DataAsset>(raw);
    Status fields = JsonValue::SetFields(rttr::instance(raw), j, nullptr, {"type"});
    if (!fields.Ok()) {
        s.dataAssets.erase(path);
        return MakeError(path + ": " + fields.ErrorText());
    }
    return raw;
}

Result<std::unique_ptr<GameObject>> AssetDatabase::Build(const Template& tmpl) {
    return BuildTemplate(tmpl);
}

Result<ObjectTree> AssetDatabase::BuildScene(const std::string& name) {
    std::string path = "scenes/" + name + ".json";
    auto json = ReadJson(path);
    if (!json.Ok()) return MakeError(json.ErrorText());
    const nlohmann::json& j = json.Value();
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
        return MakeError(path + ": a scene needs an \"objects\" list");
    Builder builder;
    Scope* scope = builder.NewScope();
    ObjectTree roots;
    for (const auto& node : j["objects"]) {
        auto built = builder.Node(node, path, "", scope);
        if (!built.Ok()) return MakeError(built.ErrorText());
        scope->sceneRoots.push_back(built.Value().get());
        roots.push_back(std::move(built.Value()));
    }
    Status fields = builder.ApplyFields();
    if (!fields.Ok()) return MakeError(fields.ErrorText());
    return roots;
}

Status AssetDatabase::InstallScenes(World& world) {
    auto list = ReadJson("scenes.json");
    if (!list.Ok()) return MakeError(list.ErrorText());
    const nlohmann::json& j = list.Value();
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
        return MakeError("scenes.json: needs a \"scenes\" list of names");
    std::vector<std::string> names;
    for (const auto& n : j["scenes"]) {
        if (!n.is_string()) return MakeError("scenes.json: scenes: every entry must be a scene name");
        names.push_back(n.get<std::string>());
    }
    if (std::filesystem::exists(S().root / "layers.json")) {
        auto layers = ReadJson("layers.json");
        if (!layers.Ok()) return MakeError(layers.ErrorText());
        for (const auto& [name, index] : layers.Value().items()) {
            if (!index.is_number_integer() || index.get<int>() < 0 || index.get<int>() >= Layers::COUNT)
                return MakeError("layers.json: " + name + ": a layer index must be an integer from 0 to 31");
            Layers::Define(name, index.get<int>());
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

GameObject* Instantiate(const Template* tmpl, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent) {
    std::unique_ptr<GameObject> built = BuildForInstantiate(tmpl);
    if (!built) return nullptr;
    Transform* t = built->GetTransform();
    // Placed before Awake runs, as components expect their position from the start.
    if (parent != nullptr) {
        t->SetLocalPosition(parent->GetTransform()->InverseTransformPoint(position));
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

Result<Object*> ReadObjectReference(const nlohmann::json& value, const rttr::type& target,
                                    JsonReadContext* ctx, const std::string& fieldPath) {
    if (value.is_null()) return static_cast<Object*>(nullptr);
    if (value.is_number_integer()) {
        World* w = World::Current();
        GameObject* o = w != nullptr ? w->FindByInstanceId(value.get<std::int64_t>()) : nullptr;
        if (o == nullptr) return MakeError(fieldPath + ": no object with id " + value.dump());
        if (target == rttr::type::get<GameObject>() || target == rttr::type::get<Object>())
            return static_cast<Object*>(o);
        Component* c = o->GetComponent(target);
        if (c == nullptr)
            return MakeError(fieldPath + ": object " + value.dump() + " has no " +
                             target.get_name().to_string());
        return static_cast<Object*>(c);
    }
    if (value.is_string()) {
        auto* resolver = dynamic_cast<ObjectResolver*>(ctx);
        if (resolver == nullptr)
            return MakeError(fieldPath +
                             ": an object path only resolves inside a template or scene; give an object id");
        auto found = resolver->ResolveObject(value.get<std::string>(), target);
        if (!found.Ok()) return MakeError(fieldPath + ": " + found.ErrorText());
        return found;
    }
    return MakeError(fieldPath + ": expected an object path, an object id or null, got " + value.dump());
}

nlohmann::json WriteObjectReference(const Object* target) {
    if (target == nullptr) return nullptr;
    if (const auto* c = dynamic_cast<const Component*>(target)) return c->GetGameObject()->GetInstanceId();
    return target->GetInstanceId();
}

Result<DataAsset*> ReadAssetReference(const nlohmann::json& value, const rttr::type& target,
                                      const std::string& fieldPath) {
    if (value.is_null()) return static_cast<DataAsset*>(nullptr);
    if (!value.is_string())
        return MakeError(fieldPath + ": expected a content path or null, got " + value.dump());
    auto loaded = AssetDatabase::LoadDataAsset(value.get<std::string>());
    if (!loaded.Ok()) return MakeError(fieldPath + ": " + loaded.ErrorText());
    if (!rttr::type::get(*loaded.Value()).is_derived_from(target))
        return MakeError(fieldPath + ": " + value.get<std::string>() + " is a " +
                         rttr::type::get(*loaded.Value()).get_name().to_string() + ", not a " +
                         target.get_name().to_string());
    return loaded;
}

nlohmann::json WriteAssetReference(const DataAsset* asset) {
    if (asset == nullptr) return nullptr;
    return asset->AssetPath();
}

} // namespace detail
} // namespace platform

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
                return MakeError(fieldPath + ": expected a template path or null, got " + value.dump());
            auto tmpl = AssetDatabase::LoadTemplate(value.get<std::string>());
            if (!tmpl.Ok()) return MakeError(fieldPath + ": " + tmpl.ErrorText());
            return rttr::variant(tmpl.Value());
        },
        [](const rttr::variant& v) -> nlohmann::json {
            const Template* t = v.get_value<const Template*>();
            return t != nullptr ? nlohmann::json(t->Path()) : nlohmann::json(nullptr);
        });
}
