#pragma once
// A path into the running game for the automation console's get, set and call:
//
//   Spawner.currentStageIndex     the first live Spawner component, in creation order
//   MyUtils.FormatNumber          a class registered with static methods (and static fields)
//   @12.EnemyStats.health         object 12 (an id from find), then a component class on it,
//   @12.name  @12.Transform.x     a GameObject field, or its Transform
//   asset:levels/level1.json.Op   a data asset by content path (loaded when not yet)
//   .field  [i]  .Count           then fields of records, list elements, and a list's length
//
// A path that ends at a component, data asset or class (no field after it) reads as an object
// of its fields; one that ends at @ID reads as Describe.
//
// Values go through JsonValue both ways, so the console accepts and writes exactly what content
// files do. Fields that point at scene objects (raw pointers) are followed as objects; Ref
// fields read as the object id, to be followed with @ID.
//
// Error texts name the part of the path that failed ("Spawner has no field \"nope\" (fields:
// ...)"); the console puts the command and the whole path in front.

#include "platform/core/Result.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;
class World;

class AutomationPath {
public:
    struct Segment {
        bool isIndex = false;
        std::string name;      // field, component or method name
        std::size_t index = 0; // list index
    };

    static constexpr std::size_t MAX_LENGTH = 1000;
    static constexpr std::string_view ASSET_PREFIX = "asset:";

    static Result<AutomationPath> Parse(std::string_view text);

    const std::string& Text() const { return text; }
    bool StartsWithObjectId() const { return hasObjectId; }
    bool StartsWithAsset() const { return hasAsset; }
    const std::string& AssetPath() const { return assetPath; } // content path after "asset:"
    std::int64_t ObjectId() const { return objectId; }
    const std::string& HeadClass() const { return headClass; } // empty after @ID
    const std::vector<Segment>& Members() const { return members; }

    Result<nlohmann::json> Get(World& world) const;
    Status Set(World& world, const nlohmann::json& value) const;
    // Calls the method the path ends with; args is a JSON array. The result is null for void.
    Result<nlohmann::json> Call(World& world, const nlohmann::json& args) const;

    // {"id","name","path","active","position"}: what find and `get @ID` answer about an object.
    // active is whether it is active in the hierarchy (false under an inactive parent too).
    static nlohmann::json Describe(const GameObject& object);

private:
    std::string text;
    bool hasObjectId = false;
    std::int64_t objectId = 0;
    bool hasAsset = false;
    std::string assetPath;
    std::string headClass;
    std::vector<Segment> members;
};

// Text in double quotes, as the console's error messages name things.
std::string Quoted(std::string_view text);

} // namespace platform
