#pragma once
// The objects of a world: the roots in scene order, every live object by instance id, the tag
// index in creation order, the queries over them, and scene loading. Adding and removing an
// object costs O(1) here; orders are kept by the hole lists, not by searching.

#include "platform/core/GameObject.h"
#include "platform/core/HoleList.h"
#include "platform/core/ObjectIdMap.h"
#include "platform/core/Result.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class World;

class SceneTree {
public:
    explicit SceneTree(World& world);

    // --- roots ---
    void AttachRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> DetachRoot(GameObject* root);
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots.Items(); }
    ObjectList& RootList() { return roots; }

    // --- membership, used by the lifecycle dispatcher ---
    std::uint64_t NextCreationOrder() { return nextCreationOrder++; }
    void Register(GameObject* object);   // one object, not its subtree
    void Unregister(GameObject* object); // one object; it stays linked to its parent
    // Frees a torn-down object by unlinking it from its parent or the roots.
    void Unlink(GameObject* object);
    void OnTagChanged(GameObject* object, const std::string& oldTag);
    void TouchTags() { ++tagVersion; }

    // --- queries ---
    GameObject* FindByInstanceId(std::int64_t id) const;
    GameObject* Find(std::string_view nameOrPath) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag, bool includeInactive) const;
    GameObject* FindFirstWithTag(std::string_view tag) const;
    const std::vector<GameObject*>& TaggedObjects(std::string_view tag) const;
    std::uint64_t TagVersion() const { return tagVersion; }
    std::size_t ObjectCount() const { return objectsById.Size(); }

    // --- scenes ---
    using SceneBuilder =
        std::function<Result<std::vector<std::unique_ptr<GameObject>>>(const std::string& name)>;
    void SetSceneBuilder(SceneBuilder builder, std::vector<std::string> sceneNames);
    Status LoadScene(const std::string& name, bool inFrame);
    Status LoadScene(std::size_t index, bool inFrame);
    Status LoadSceneNow(const std::string& name);
    void RunPendingSceneLoad();
    const std::string& ActiveSceneName() const { return activeScene; }
    const std::vector<std::string>& SceneNames() const { return sceneNames; }

private:
    using TagList = HoleList<GameObject*, TagSlot>;
    // Looks tags up by string_view without building a string: per-frame searches use it.
    struct TagHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    const TagList* FindTag(std::string_view tag) const;

    World& world;
    std::uint64_t nextCreationOrder = 1;
    ObjectList roots;
    ObjectIdMap objectsById;
    std::unordered_map<std::string, TagList, TagHash, std::equal_to<>> tagIndex;
    std::uint64_t tagVersion = 0;

    SceneBuilder sceneBuilder;
    std::vector<std::string> sceneNames;
    std::string activeScene;
    std::string pendingScene;
};

} // namespace platform
