/*
 * Walks transform hierarchies to find nodes by name, list descendants, build paths and destroy
 * children. The breadth-first searches use a queue and the depth-first ones an explicit stack,
 * while GetAllChildrenPaths recurses because each level needs its own prefix. The walks hold plain
 * pointers to nodes not yet visited, so the hierarchy must not change while one runs. The public
 * calls that take a transform pointer accept null and then find or add nothing.
 */
#include "vyre/utils/TransformExtensions.h"

#include "vyre/utils/TransformUtils.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <deque>

namespace Vyre {

using platform::Transform;

// A partial match is a case-sensitive substring test: "Button" matches "BigButton2" but not
// "button". The transform must not be null.
bool TransformExtensions::Matches(const Transform* t, std::string_view name, bool partialMatch) {
    const std::string& own = t->GetGameObject()->GetName();
    return partialMatch ? own.find(name) != std::string::npos : own == name;
}

// If t has children A and B, and both B and a child of A are named "Hit", B is returned: it was
// queued before A's children.
Transform* TransformExtensions::DeepFind(Transform* t, std::string_view name, bool partialMatch) {
    if (t == nullptr) return nullptr;
    std::deque<Transform*> queue{t};
    while (!queue.empty()) {
        Transform* at = queue.front();
        queue.pop_front();
        if (Matches(at, name, partialMatch)) return at;
        for (std::size_t i = 0; i < at->ChildCount(); ++i)
            queue.push_back(at->GetChild(i));
    }
    return nullptr;
}

// The walk goes on below a match, so a matching node and its matching descendants are all
// returned, in breadth-first order.
std::vector<Transform*> TransformExtensions::DeepFindAll(Transform* t, std::string_view name,
                                                         bool partialMatch) {
    std::vector<Transform*> found;
    if (t == nullptr) return found;
    std::deque<Transform*> queue{t};
    while (!queue.empty()) {
        Transform* at = queue.front();
        queue.pop_front();
        if (Matches(at, name, partialMatch)) found.push_back(at);
        for (std::size_t i = 0; i < at->ChildCount(); ++i)
            queue.push_back(at->GetChild(i));
    }
    return found;
}

Transform* TransformExtensions::DeepFindAlt(Transform* t, std::string_view name) {
    if (t == nullptr) return nullptr;
    // An explicit stack keeps deep hierarchies off the call stack; children go on in reverse so
    // the first child comes off first.
    std::vector<Transform*> stack;
    // Seeding the stack with the children instead of t keeps t itself out of the search.
    for (std::size_t i = t->ChildCount(); i > 0; --i)
        stack.push_back(t->GetChild(i - 1));
    while (!stack.empty()) {
        Transform* at = stack.back();
        stack.pop_back();
        if (Matches(at, name, false)) return at;
        for (std::size_t i = at->ChildCount(); i > 0; --i)
            stack.push_back(at->GetChild(i - 1));
    }
    return nullptr;
}

// Unlike DeepFindAlt, this starts with t on the stack and does not test it for null; Find has done
// so before calling.
Transform* TransformExtensions::FindAtAnyDepth(Transform* t, std::string_view name) {
    std::vector<Transform*> stack{t};
    while (!stack.empty()) {
        Transform* at = stack.back();
        stack.pop_back();
        if (Matches(at, name, false)) return at;
        for (std::size_t i = at->ChildCount(); i > 0; --i)
            stack.push_back(at->GetChild(i - 1));
    }
    return nullptr;
}

Transform* TransformExtensions::Find(Transform* t, std::string_view path, bool includeInactive) {
    while (t != nullptr) {
        const std::size_t slash = path.find('/');
        if (slash == std::string_view::npos) break;
        // The segment holds no slash, so the inner call skips this loop and does a single lookup.
        // "A/B/C" resolves A, then B from there, and leaves "C" for the code below; a segment not
        // found makes t null and ends the loop.
        t = Find(t, path.substr(0, slash), includeInactive);
        path.remove_prefix(slash + 1);
    }
    if (t == nullptr) return nullptr;
    if (!includeInactive) return t->Find(path);
    return FindAtAnyDepth(t, path);
}

// Results are appended; what the list already held stays in front.
void TransformExtensions::GetAllChildren(Transform* t, std::vector<Transform*>& list) {
    if (t == nullptr) return;
    std::vector<Transform*> stack;
    for (std::size_t i = t->ChildCount(); i > 0; --i)
        stack.push_back(t->GetChild(i - 1));
    while (!stack.empty()) {
        Transform* at = stack.back();
        stack.pop_back();
        list.push_back(at);
        for (std::size_t i = at->ChildCount(); i > 0; --i)
            stack.push_back(at->GetChild(i - 1));
    }
}

void TransformExtensions::GetAllChildrenPaths(Transform* t, std::vector<std::string>& list,
                                              const std::string& prefix) {
    if (t == nullptr) return;
    for (std::size_t i = 0; i < t->ChildCount(); ++i) {
        Transform* child = t->GetChild(i);
        const std::string path = prefix + child->GetGameObject()->GetName();
        list.push_back(path);
        // With prefix "Root/", a child A and its child B add "Root/A" and then "Root/A/B".
        GetAllChildrenPaths(child, list, path + "/");
    }
}

// Climbs from t to the root, putting each name in front of those gathered so far: B under A gives
// "/B", then "/A/B".
std::string TransformExtensions::GetPath(const Transform* t) {
    if (t == nullptr) return {};
    std::string path;
    for (const Transform* at = t; at != nullptr; at = at->GetParent())
        path.insert(0, "/" + at->GetGameObject()->GetName());
    return path;
}

// Passing false aligns the pivots; the function of the same name in TransformUtils aligns the
// centres.
glm::vec2 TransformExtensions::FromToUiRect(const platform::RectTransform& from,
                                            const platform::RectTransform& to) {
    return TransformUtils::MapRect(from, to, false);
}

void TransformExtensions::DestroyChildren(Transform* t) {
    if (t == nullptr) return;
    for (std::size_t i = 0; i < t->ChildCount(); ++i)
        platform::Destroy(t->GetChild(i)->GetGameObject());
}

} // namespace Vyre
