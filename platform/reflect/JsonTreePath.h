#pragma once
// An explicit-stack walk over a JSON tree and the path of where it stands ("stages[3].enemies"):
// readers of outside data check nesting and sizes with it before anything recursive touches the
// tree, and name the place of a fault.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {

struct JsonTreeLevel {
    const nlohmann::json* value;
    nlohmann::json::const_iterator next; // the child the walk stands at
};

inline std::string JsonTreePath(const std::vector<JsonTreeLevel>& stack) {
    std::string path;
    for (const JsonTreeLevel& level : stack) {
        if (level.value->is_object()) {
            if (!path.empty()) path += '.';
            path += level.next.key();
        } else {
            path += '[' + std::to_string(level.next - level.value->cbegin()) + ']';
        }
    }
    return path;
}

} // namespace platform
