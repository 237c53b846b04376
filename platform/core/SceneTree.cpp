/*
 * Holds a world's objects in three structures that must agree: the owning list of roots, a table
 * of raw pointers by instance id, and one list per tag in creation order. Register and Unregister
 * keep the table and tag lists, while AttachRoot, DetachRoot and Unlink deal with ownership, so an
 * object can be linked without being registered. Changes to the tag lists raise tagVersion, which
 * tells a caller that a remembered tag query is out of date. Scene loading builds the new roots
 * first, then has the world destroy the old ones and adopt the new.
 */
#include "platform/core/SceneTree.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <algorithm>

namespace platform {

SceneTree::SceneTree(World& world_) : world(world_) {}

// Takes ownership only; the object enters the id table and the tag index through Register.
void SceneTree::AttachRoot(std::unique_ptr<GameObject> root) {
    root->parent = nullptr;
    roots.PushBack(std::move(root));
}

// Hands ownership to the caller, or returns null when the object has a parent or is not in the
// root list at its siblingIndex. The object stays registered.
std::unique_ptr<GameObject> SceneTree::DetachRoot(GameObject* root) {
    if (root->parent != nullptr || !roots.Holds(root->siblingIndex, root)) return nullptr;
    return roots.Take(root->siblingIndex);
}

void SceneTree::Register(GameObject* object) {
    ++tagVersion;
    object->world = &world;
    // A fresh number is the highest so far, so the PushBack below keeps the tag list sorted by
    // creation order. An object registered again after Unregister therefore sorts as the newest.
    object->creationOrder = NextCreationOrder();
    objectsById.Insert(object->GetInstanceId(), object);
    auto it = tagIndex.find(std::string_view(object->tag));
    if (it == tagIndex.end()) it = tagIndex.emplace(object->tag, TagList{}).first;
    it->second.PushBack(object);
}

void SceneTree::Unregister(GameObject* object) {
    ++tagVersion;
    objectsById.Erase(object->GetInstanceId());
    auto it = tagIndex.find(std::string_view(object->tag));
    // Holds confirms that tagSlot still refers to this object in this list, since Take with a
    // stale slot would remove another one. An emptied list stays in the index for the next object
    // with that tag.
    if (it != tagIndex.end() && it->second.Holds(object->tagSlot, object)) it->second.Take(object->tagSlot);
    object->world = nullptr;
}

// Call Unregister first: it reads the id, tag and tagSlot of an object that may be freed here.
void SceneTree::Unlink(GameObject* object) {
    // The unique_ptr taken out goes out of scope here, freeing the object and its subtree.
    // A child of an object being torn down goes with its parent instead.
    if (object->parent != nullptr) {
        ObjectList& siblings = object->parent->children;
        if (!object->parent->tearingDown && siblings.Holds(object->siblingIndex, object))
            siblings.Take(object->siblingIndex);
    } else if (roots.Holds(object->siblingIndex, object)) {
        roots.Take(object->siblingIndex);
    }
}

// Expects object->tag to hold the new tag already; oldTag only serves to find the list to leave.
void SceneTree::OnTagChanged(GameObject* object, const std::string& oldTag) {
    ++tagVersion;
    if (auto old = tagIndex.find(std::string_view(oldTag));
        old != tagIndex.end() && old->second.Holds(object->tagSlot, object))
        old->second.Take(object->tagSlot);
    auto it = tagIndex.find(std::string_view(object->tag));
    if (it == tagIndex.end()) it = tagIndex.emplace(object->tag, TagList{}).first;
    TagList& list = it->second;
    const auto& items = list.Items();
    // The object may be older than others with its new tag, so it is inserted by creation order
    // instead of appended. With orders 2, 5 and 9 in the list, an object of order 7 goes in at
    // index 2, before 9.
    auto at =
        std::lower_bound(items.begin(), items.end(), object, [](const GameObject* a, const GameObject* b) {
            return a->creationOrder < b->creationOrder;
        });
    list.Insert(static_cast<std::size_t>(at - items.begin()), object);
}

GameObject* SceneTree::FindByInstanceId(std::int64_t id) const {
    return objectsById.Find(id);
}

GameObject* SceneTree::Find(std::string_view nameOrPath) const {
    // Every object is a candidate; the earliest created match wins, so the answer never depends
    // on the hash order of the id table.
    GameObject* best = nullptr;
    auto consider = [&best](GameObject* found) {
        if (found == nullptr || !found->ActiveInHierarchy()) return;
        for (const GameObject* o = found; o != nullptr; o = o->GetParent())
            if (o->IsDestroying()) return; // going away with its tree at the end of the frame
        if (best == nullptr || found->creationOrder < best->creationOrder) best = found;
    };
    // Without a slash the text is a plain name, compared with every registered object at any
    // depth.
    if (nameOrPath.find('/') == std::string_view::npos) {
        objectsById.ForEach([&](GameObject* o) {
            if (o->GetName() == nameOrPath) consider(o);
        });
        return best;
    }
    std::string_view path = nameOrPath;
    // front() is valid because a path that gets here contains at least one slash.
    const bool fromRoot = path.front() == '/';
    if (fromRoot) path.remove_prefix(1);
    const std::size_t slash = path.find('/');
    // Splits off the first name: "A/B/C" gives first "A" and rest "B/C", which FindChild resolves
    // below each object named "A".
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (fromRoot) {
        for (const auto& r : roots)
            if (r->GetName() == first) consider(r->FindChild(rest));
        return best;
    }
    // A path without a leading "/" may start at any object of that name.
    objectsById.ForEach([&](GameObject* o) {
        if (o->GetName() == first) consider(o->FindChild(rest));
    });
    return best;
}

const SceneTree::TagList* SceneTree::FindTag(std::string_view tag) const {
    auto it = tagIndex.find(tag);
    return it != tagIndex.end() ? &it->second : nullptr;
}

// Returns the index's own list, inactive objects included, so its contents change as objects are
// registered, removed or retagged. The static empty vector gives an unknown tag something to refer
// to.
const std::vector<GameObject*>& SceneTree::TaggedObjects(std::string_view tag) const {
    static const std::vector<GameObject*> none;
    const TagList* list = FindTag(tag);
    return list != nullptr ? list->Items() : none;
}

// The result is a copy in creation order, so the caller may change tags or destroy objects while
// looping over it. Objects being torn down are left out even with includeInactive.
std::vector<GameObject*> SceneTree::FindAllWithTag(std::string_view tag, bool includeInactive) const {
    std::vector<GameObject*> out;
    if (const TagList* list = FindTag(tag))
        for (GameObject* o : *list)
            if ((includeInactive || o->activeInHierarchy) && !o->tearingDown) out.push_back(o);
    return out;
}

GameObject* SceneTree::FindFirstWithTag(std::string_view tag) const {
    if (const TagList* list = FindTag(tag))
        for (GameObject* o : *list)
            if (o->activeInHierarchy && !o->tearingDown) return o;
    return nullptr;
}

// ------------------------------------------------------------------ scenes

void SceneTree::SetSceneBuilder(SceneBuilder builder, std::vector<std::string> names) {
    // The order of the names defines the indices that LoadScene accepts.
    sceneBuilder = std::move(builder);
    sceneNames = std::move(names);
}

// With inFrame the load is only queued, so success then means the name is known, not that the
// scene was built. A second request before RunPendingSceneLoad replaces the first.
Status SceneTree::LoadScene(const std::string& name, bool inFrame) {
    if (!sceneBuilder) return MakeError("no scene loader is installed");
    if (std::find(sceneNames.begin(), sceneNames.end(), name) == sceneNames.end())
        return MakeError("unknown scene \"" + name + "\"");
    if (inFrame) {
        pendingScene = name;
        return {};
    }
    return LoadSceneNow(name);
}

Status SceneTree::LoadScene(std::size_t index, bool inFrame) {
    if (index >= sceneNames.size())
        return MakeError("scene index " + std::to_string(index) + " is out of range (" +
                         std::to_string(sceneNames.size()) + " scenes)");
    return LoadScene(sceneNames[index], inFrame);
}

Status SceneTree::LoadSceneNow(const std::string& name) {
    if (!sceneBuilder) return MakeError("no scene loader is installed");
    // Building comes before any destruction, so a failed build leaves the current scene and its
    // name as they were.
    auto built = sceneBuilder(name);
    if (!built.Ok()) {
        Log::Error("scene \"{0}\" was not loaded: {1}", name, built.ErrorText());
        return MakeError(built.ErrorText());
    }
    // Copy the list first: destroying a root edits it.
    std::vector<GameObject*> old;
    for (const auto& r : roots)
        if (!r->surviveLoad) old.push_back(r.get());
    for (GameObject* o : old)
        world.DestroyImmediate(o);
    // Set before the adoption, so ActiveSceneName already gives the new scene while its roots join
    // the world.
    activeScene = name;
    for (auto& root : built.Value())
        world.Adopt(std::move(root));
    return {};
}

void SceneTree::RunPendingSceneLoad() {
    if (pendingScene.empty()) return;
    // The request is taken out before loading, so one made during the load is kept for the next
    // call instead of being cleared. A failed build has already been logged by LoadSceneNow.
    std::string name = std::move(pendingScene);
    pendingScene.clear();
    (void)LoadSceneNow(name);
}

} // namespace platform
