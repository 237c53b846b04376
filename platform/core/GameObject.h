#pragma once
// An entity of the scene tree: a name, a tag, a layer, an active flag, one Transform (a
// RectTransform for UI objects), an ordered list of components and ordered children. Parents own
// their children; the world owns the roots.
//
// A GameObject is created detached (built by content loading or tests) and becomes part of the
// scene when the world adopts it; only then do its components receive lifecycle calls.

#include "platform/core/Component.h"
#include "platform/core/HoleList.h"
#include "platform/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;
class RecycleSink;
class RectTransform;
class Transform;
class World;

// Where an object sits among its siblings (or the roots), and in its tag's list.
struct SiblingSlot {
    std::size_t& operator()(const std::unique_ptr<GameObject>& object) const;
};
struct TagSlot {
    std::size_t& operator()(GameObject* object) const;
};
using ObjectList = HoleList<std::unique_ptr<GameObject>, SiblingSlot>;

class GameObject : public Object {
public:
    // A detached object with a plain Transform (or a RectTransform when rect is true).
    explicit GameObject(std::string name = "GameObject", bool rect = false);
    ~GameObject() override;

    // Creates an object in the current world, under parent (a root when null).
    static GameObject* Create(std::string name, GameObject* parent = nullptr, bool rect = false);

    const std::string& GetName() const { return name; }
    void SetName(const std::string& value) { name = value; }
    const std::string& GetTag() const { return tag; }
    void SetTag(const std::string& value);
    bool CompareTag(std::string_view value) const { return tag == value; }
    int GetLayer() const { return layer; }
    void SetLayer(int value) { layer = value; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);
    bool IsInWorld() const { return world != nullptr; }
    World* GetWorld() const { return world; } // null while detached

    Transform* GetTransform() const { return transform; }
    RectTransform* GetRectTransform() const; // null for a plain Transform

    // Components. AddComponent on an object in an active hierarchy runs Awake and OnEnable at once.
    template <typename T, typename... A> T* AddComponent(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        AddComponentOwned(std::move(owned));
        return raw;
    }
    Component* AddComponentOwned(std::unique_ptr<Component> component);
    template <typename T> T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyed) return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyed) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when includeInactive.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T> T* GetComponentInParent() const {
        for (const GameObject* o = this; o != nullptr; o = o->parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    Component* GetComponent(const rttr::type& type) const; // exact type or derived
    Component* GetComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    // Frees the components from index `keep` on, for a pool returning a recycled tree to its
    // template's shape; only on a detached object (a scene's components leave by Destroy).
    void DropComponentsFrom(std::size_t keep);

    // Hierarchy.
    GameObject* GetParent() const { return parent; }
    std::size_t ChildCount() const { return children.Size(); }
    GameObject* GetChild(std::size_t index) const { return children[index].get(); }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children.Items(); }
    // Moves this object under newParent (a root of its world when null). With worldPositionStays
    // the world position, rotation and scale are kept; otherwise the local ones are.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    // Adds a detached object as the last child (used while building content).
    GameObject* AddChildOwned(std::unique_ptr<GameObject> child);
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const GameObject* ancestor) const;
    // Child by path relative to this object ("A/B/C"), inactive ones included; null when absent.
    GameObject* FindChild(std::string_view path) const;
    // "/Root/Child/Grandchild"
    std::string Path() const;

    // Survive scene loads (roots only; a child moves its root along, as the caller expects).
    void DontDestroyOnLoad();
    bool SurvivesSceneLoad() const;

    // Scene queries in the current world. Find by name or by "/" path; by tag in creation order.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    RTTR_ENABLE(Object)

private:
    friend class World;
    friend class Component;
    friend class SceneTree;
    friend class LifecycleDispatcher;
    friend struct SiblingSlot;
    friend struct TagSlot;

    template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy) return;
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyed) out.push_back(t);
        for (const auto& child : children)
            child->template CollectInChildren<T>(out, includeInactive);
    }
    void RefreshActiveInHierarchy(bool parentActive);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool surviveLoad = false;
    RecycleSink* recycleTo = nullptr; // set by World::Recycle: where its teardown hands it
    World* world = nullptr;
    GameObject* parent = nullptr;
    Transform* transform = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    ObjectList children;
    std::uint64_t creationOrder = 0;
    std::size_t siblingIndex = 0;
    std::size_t tagSlot = 0;
};

inline std::size_t& SiblingSlot::operator()(const std::unique_ptr<GameObject>& object) const {
    return object->siblingIndex;
}
inline std::size_t& TagSlot::operator()(GameObject* object) const {
    return object->tagSlot;
}

template <typename T> T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}

} // namespace platform
