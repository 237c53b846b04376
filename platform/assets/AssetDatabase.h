#pragma once
// Content by path: templates, data assets and scenes, read from JSON under the content root.
// Everything loaded is kept for the whole run. Loading goes through reflection: component and
// data-asset classes by their registered names, fields by their registered names.
//
// A content error names the file, the object path, the component and the field (the parts of
// Error), and nothing of a failed load reaches the scene: objects are built detached, every field
// is set and every reference resolved, and only then are they handed to the world. Fields are held
// to their range rules (FieldRules.h) and objects to their object rules as they load.
//
// An object names its class with "class" ({"class": "EnemyStats", "speed": 2}); "type" is then an
// ordinary field. Files from before "class" name it with "type", and are read that way when they
// have no "class".

#include "platform/assets/DataAsset.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Result.h"
#include "platform/reflect/JsonValue.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class World;

using ObjectTree = std::vector<std::unique_ptr<GameObject>>;

class AssetDatabase {
public:
    static void SetContentRoot(std::filesystem::path root);
    static const std::filesystem::path& ContentRoot();
    // Forgets every loaded template and data asset (tests; never while objects use them).
    static void Clear();

    // Deeper JSON is refused before anything walks it: readers and error texts recurse.
    static constexpr std::size_t MAX_DEPTH = 64;

    // Whole JSON file under the content root.
    static Result<nlohmann::json> ReadJson(const std::string& path);
    // JSON text read as content (`file` names it in errors): at most MAX_DEPTH levels deep.
    static Result<nlohmann::json> ParseJson(std::string_view text, const std::string& file);

    static Result<const Template*> LoadTemplate(const std::string& path);
    static Result<DataAsset*> LoadDataAsset(const std::string& path);
    template <typename T> static Result<T*> LoadDataAsset(const std::string& path) {
        auto loaded = LoadDataAsset(path);
        if (!loaded.Ok()) return loaded.GetError();
        auto* typed = dynamic_cast<T*>(loaded.Value());
        if (typed == nullptr) {
            Error error = MakeError("is not a " + rttr::type::get<T>().get_name().to_string());
            error.file = path;
            return error;
        }
        return typed;
    }

    // Builds a template's tree, detached from any world.
    static Result<std::unique_ptr<GameObject>> Build(const Template& tmpl);
    // Builds content/scenes/<name>.json: {"objects": [...]}, detached.
    static Result<ObjectTree> BuildScene(const std::string& name);
    // Reads content/scenes.json ({"scenes": ["Boot", ...]}) and content/layers.json if present,
    // and lets the world load those scenes by name and index.
    static Status InstallScenes(World& world);

    // Data asset classes whose registration carries the class metadata OBJECT_GRAPH (graphs: content
    // that holds objects behind shared pointers) are read by this reader instead of field by field;
    // the object-graph serializer installs itself here. Without a reader such an asset fails to load.
    static constexpr char OBJECT_GRAPH[] = "ObjectGraph";
    using ObjectGraphReader =
        std::function<Status(const nlohmann::json& asset, rttr::instance target, JsonReadContext* ctx)>;
    static void SetObjectGraphReader(ObjectGraphReader reader);
};

// Creates a template's objects in the current world at a world position and rotation, under
// parent (a root when null). Templates are checked when loaded, so this only fails for a null
// template, which it reports.
GameObject* Instantiate(const Template* tmpl, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent = nullptr);
// At the template's own local placement under parent.
GameObject* Instantiate(const Template* tmpl, GameObject* parent = nullptr);

} // namespace platform
