/*
 * Builds and edits the object tree: creation, parenting, sibling order, active state, components
 * and lookups. A parent holds its children by owning pointer and a child points back up with a raw
 * one, so a move takes the owning pointer out of one list and puts it into another. The effective
 * active state is cached in each object and refreshed down the subtree when a flag or parent
 * changes. An object in a world reports tag, activity and component changes to it; a detached one
 * has nobody to tell.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneTree.h"
#include "platform/core/World.h"

#include <algorithm>

namespace platform {

// The transform is component 0, which DropComponentsFrom relies on. Its back pointers are set by
// hand because AddComponentOwned copies the transform member, still null at this point.
GameObject::GameObject(std::string name_, bool rect) : name(std::move(name_)) {
    std::unique_ptr<Transform> t = rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    t->gameObject = this;
    t->transform = t.get();
    transform = t.get();
    components.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children go first, so a component never outlives the object its children refer up to.
    children.Mutable().clear();
    components.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent, bool rect) {
    auto object = std::make_unique<GameObject>(std::move(name), rect);
    // A detached parent takes the child directly, with no world needed. Otherwise an attached
    // parent's world is used, even if another world is current.
    if (parent != nullptr && !parent->IsInWorld()) return parent->AddChildOwned(std::move(object));
    World* w = parent != nullptr ? parent->world : World::Current();
    if (!LG_ASSERT(w != nullptr,
                   "GameObject::Create needs a world: create the World before building the scene, "
                   "or build a detached GameObject and Adopt it later"))
        return nullptr;
    return w->Adopt(std::move(object), parent);
}

RectTransform* GameObject::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(transform);
}

void GameObject::SetTag(const std::string& value) {
    if (value == tag) return;
    std::string old = std::move(tag);
    tag = value;
    if (world != nullptr) world->OnTagChanged(this, old);
}

// An object is active in the hierarchy only if it and all its ancestors are switched on. Switching
// a parent back on therefore revives its children, except those switched off themselves.
void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    activeInHierarchy = parentActive && activeSelf;
    for (auto& child : children)
        child->RefreshActiveInHierarchy(activeInHierarchy);
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    bool before = activeInHierarchy;
    RefreshActiveInHierarchy(parent == nullptr || parent->activeInHierarchy);
    // The world hears only of a change in the effective state. Toggling an object under an
    // inactive parent changes its own flag and nothing else.
    if (world != nullptr && before != activeInHierarchy) world->OnActiveChanged(this);
}

void GameObject::DropComponentsFrom(std::size_t keep) {
    if (!LG_ASSERT(world == nullptr, "DropComponentsFrom is for detached objects; destroy the components of "
                                     "an object in a scene with Destroy"))
        return;
    if (!LG_ASSERT(keep >= 1, "DropComponentsFrom would drop the transform; keep at least one component"))
        return;
    // With five components and keep = 2, indexes 2, 3 and 4 are freed. A keep at or past the size
    // does nothing.
    if (keep < components.size())
        components.erase(components.begin() + static_cast<std::ptrdiff_t>(keep), components.end());
}

Component* GameObject::AddComponentOwned(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Both pointers are set before the world is told, since Awake and OnEnable may run at once and
    // use them.
    raw->gameObject = this;
    raw->transform = transform;
    components.push_back(std::move(component));
    if (world != nullptr) world->OnComponentAdded(raw);
    return raw;
}

Component* GameObject::GetComponent(const rttr::type& type) const {
    // Components marked destroyed can still be in the list, so they are skipped. The first match
    // in the order they were added wins.
    for (const auto& c : components)
        if (!c->destroyed && rttr::type::get(*c).is_derived_from(type)) return c.get();
    return nullptr;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    rttr::type type = rttr::type::get_by_name(rttr::string_view(typeName.data(), typeName.size()));
    return type.is_valid() ? GetComponent(type) : nullptr;
}

// An object counts as its own child here, which is how SetParent also refuses to put an object
// under itself.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o != nullptr; o = o->parent)
        if (o == ancestor) return true;
    return false;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    if (newParent != nullptr && newParent->IsChildOf(this)) {
        Log::Error("cannot move {0} under its own descendant {1}", Path(), newParent->Path());
        return;
    }
    if (newParent != nullptr && newParent->world != world) {
        Log::Error("cannot move {0} under {1}: they are not in the same scene", Path(), newParent->Path());
        return;
    }
    // The world pose must be read before the parent changes, because it is computed through the
    // old parent.
    glm::vec3 pos = transform->GetPosition();
    glm::quat rot = transform->GetRotation();
    glm::vec3 scale = transform->GetLossyScale();

    // Holds the object between the two lists; without an owner here, it would be destroyed on
    // leaving the first.
    std::unique_ptr<GameObject> self;
    if (parent != nullptr) {
        self = parent->children.Take(siblingIndex);
    } else if (world != nullptr) {
        self = world->DetachRoot(this);
    } else {
        // A detached root is owned by whoever built it, so there is no list to take it from.
        Log::Error("cannot re-parent the detached root {0}", name);
        return;
    }
    parent = nullptr;
    if (newParent != nullptr) {
        parent = newParent;
        newParent->children.PushBack(std::move(self));
    } else {
        world->AttachAsRoot(std::move(self));
    }
    transform->OnParentChanged();

    if (worldPositionStays) {
        transform->SetPosition(pos);
        transform->SetRotation(rot);
        // World scale 6 under a parent of scale 2 gives a local scale of 3. An axis where the
        // parent's scale is 0 keeps the world value, avoiding a division by zero.
        glm::vec3 parentScale = parent != nullptr ? parent->transform->GetLossyScale() : glm::vec3(1.0f);
        transform->SetLocalScale(glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                           parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                           parentScale.z != 0 ? scale.z / parentScale.z : scale.z));
    }
    bool before = activeInHierarchy;
    RefreshActiveInHierarchy(parent == nullptr || parent->activeInHierarchy);
    if (world != nullptr && before != activeInHierarchy) world->OnActiveChanged(this);
}

// The child takes on this object's active state, but the world is not notified, so this suits only
// trees that are still detached.
GameObject* GameObject::AddChildOwned(std::unique_ptr<GameObject> child) {
    GameObject* raw = child.get();
    raw->parent = this;
    raw->transform->OnParentChanged();
    raw->RefreshActiveInHierarchy(activeInHierarchy);
    children.PushBack(std::move(child));
    return raw;
}

namespace {
ObjectList* SiblingList(GameObject* self, World* world) {
    if (self->GetParent() != nullptr) return nullptr; // the caller uses its parent's list
    return world != nullptr ? &world->Tree().RootList() : nullptr;
}
} // namespace

std::size_t GameObject::GetSiblingIndex() const {
    // A detached root has no siblings and reports 0.
    ObjectList* list =
        parent != nullptr ? &parent->children : SiblingList(const_cast<GameObject*>(this), world);
    if (list == nullptr) return 0;
    list->Items(); // closes holes, so the recorded position is current
    return siblingIndex;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    ObjectList* list = parent != nullptr ? &parent->children : SiblingList(this, world);
    if (list == nullptr) return;
    std::size_t from = GetSiblingIndex();
    auto& items = list->Mutable();
    // The list holds at least this object, so size - 1 cannot wrap. An index past the end means
    // last.
    index = std::min(index, items.size() - 1);
    // In A B C D, moving A to 2 gives B C A D, and moving D to 1 gives A D B C. Positions below
    // the smaller index do not change, so renumbering starts there.
    if (from < index)
        std::rotate(items.begin() + from, items.begin() + from + 1, items.begin() + index + 1);
    else if (from > index)
        std::rotate(items.begin() + index, items.begin() + from, items.begin() + from + 1);
    list->Reindex(std::min(from, index));
}

void GameObject::SetAsLastSibling() {
    ObjectList* list = parent != nullptr ? &parent->children : SiblingList(this, world);
    if (list != nullptr) SetSiblingIndex(list->Size() - 1);
}

// Empty parts are skipped, so "/A//B/" means "A/B", and an empty path returns this object. ".."
// steps to the parent. Only the first child of a given name is followed: if two are called A and
// just the second has a B, "A/B" finds nothing.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        if (part == "..") {
            next = node->parent;
        } else {
            for (const auto& child : node->children)
                if (child->name == part) {
                    next = child.get();
                    break;
                }
        }
        if (next == nullptr) return nullptr;
        node = next;
    }
    return const_cast<GameObject*>(node);
}

std::string GameObject::Path() const {
    std::string out;
    for (const GameObject* o = this; o != nullptr; o = o->parent)
        out.insert(0, "/" + o->name);
    return out;
}

void GameObject::DontDestroyOnLoad() {
    GameObject* root = this;
    while (root->parent != nullptr)
        root = root->parent;
    // The flag lives on the root alone, and SurvivesSceneLoad reads it there. A child later moved
    // under another root follows that root's flag instead.
    root->surviveLoad = true;
    if (world != nullptr) world->MarkSurvivor(root);
}

bool GameObject::SurvivesSceneLoad() const {
    const GameObject* root = this;
    while (root->parent != nullptr)
        root = root->parent;
    return root->surviveLoad;
}

// This and the tag queries below return null or an empty list when no world is current.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    World* w = World::Current();
    return w != nullptr ? w->Find(nameOrPath) : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    World* w = World::Current();
    return w != nullptr ? w->FindFirstWithTag(tag) : nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    World* w = World::Current();
    return w != nullptr ? w->FindAllWithTag(tag) : std::vector<GameObject*>{};
}

} // namespace platform
