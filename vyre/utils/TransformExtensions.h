#pragma once
// Searches over a transform's hierarchy, and the pivot-to-pivot mapping between UI rectangles.
// Names compare by exact, case-sensitive equality unless a call says otherwise.

#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"

#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Vyre {

class TransformExtensions {
public:
    // Breadth-first from t itself: the shallowest match wins, then the earlier child. With
    // partialMatch a name containing `name` matches too. "/" has no special meaning.
    static platform::Transform* DeepFind(platform::Transform* t, std::string_view name, bool partialMatch);
    static std::vector<platform::Transform*> DeepFindAll(platform::Transform* t, std::string_view name,
                                                         bool partialMatch);
    // Depth-first over the descendants (t excluded): each child, then its subtree, then the next.
    static platform::Transform* DeepFindAlt(platform::Transform* t, std::string_view name);
    // Follows a "/"-separated path. Without includeInactive each segment but the last is itself a
    // Find and the last one a direct-child lookup; with it every segment is looked for at any depth
    // below the previous one (the segment's own transform included), inactive objects included.
    static platform::Transform* Find(platform::Transform* t, std::string_view path, bool includeInactive);
    // Every descendant (t excluded), depth-first, each before its children.
    static void GetAllChildren(platform::Transform* t, std::vector<platform::Transform*>& list);
    // Same order: prefix + the names from t's child down to each descendant, joined by "/".
    static void GetAllChildrenPaths(platform::Transform* t, std::vector<std::string>& list,
                                    const std::string& prefix);
    // "/" + the names from the hierarchy's root down to t.
    static std::string GetPath(const platform::Transform* t);
    // The anchored position for `to` that puts its pivot where `from`'s pivot is on screen, on
    // any kind of canvas (see TransformUtils).
    static glm::vec2 FromToUiRect(const platform::RectTransform& from, const platform::RectTransform& to);
    static void DestroyChildren(platform::Transform* t);

private:
    static bool Matches(const platform::Transform* t, std::string_view name, bool partialMatch);
    static platform::Transform* FindAtAnyDepth(platform::Transform* t, std::string_view name);
};

} // namespace Vyre
