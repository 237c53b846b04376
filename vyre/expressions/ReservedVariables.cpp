/*
 * Maps each reserved name to a getter and calls that getter on every read, so the lookup is cached
 * but the value is always fresh. Resolve stores the graph in a static before calling the getter,
 * because getters take no arguments and controller() reads it from there.
 */
#include "vyre/expressions/ReservedVariables.h"

#include "vyre/controller/VyreController.h"
#include "vyre/model/VyreGraph.h"

#include "platform/input/Input.h"

#include <glm/vec2.hpp>
#include <string>
#include <unordered_map>

namespace Vyre {
namespace {

using Getter = rttr::variant (*)();

Getter FindGetter(std::string_view name) {
    static std::unordered_map<std::string, Getter> cache;
    const std::string key(name);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    Getter getter = nullptr;
    if (name == "controller")
        getter = &ReservedVariables::controller;
    else if (name == "mousePosition")
        getter = &ReservedVariables::mousePosition;
    // Only reserved names are kept, so other names cannot grow the cache.
    if (getter != nullptr) cache.emplace(key, getter);
    return getter;
}

} // namespace

bool ReservedVariables::Resolve(const VyreGraph* graph, std::string_view name, rttr::variant& result) {
    _graph = graph;
    Getter getter = FindGetter(name);
    if (getter == nullptr) {
        // Cleared so that the caller does not keep an older value after a miss.
        result = rttr::variant();
        return false;
    }
    result = getter();
    return true;
}

// Checks the names array, while FindGetter has its own comparisons, so a new reserved name must be
// added to both.
bool ReservedVariables::IsGlobalVariable(std::string_view name) {
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

rttr::variant ReservedVariables::controller() {
    VyreController* c = _graph != nullptr ? _graph->Controller() : nullptr;
    // Without a controller this is an empty Transform handle, still a valid variant and not none.
    return platform::Ref<platform::Transform>(c != nullptr ? c->GetTransform() : nullptr);
}

rttr::variant ReservedVariables::mousePosition() {
    const glm::vec3 p = platform::Input::MousePosition();
    return glm::vec2(p.x, p.y);
}

} // namespace Vyre
