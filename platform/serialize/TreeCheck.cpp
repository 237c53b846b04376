#include "platform/serialize/TreeCheck.h"

#include "platform/serialize/SerializeOptions.h"

#include <cmath>
#include <string>
#include <vector>

namespace platform {
namespace {

struct Level {
    const nlohmann::json* value;
    nlohmann::json::const_iterator next;
};

std::string PathOf(const std::vector<Level>& stack) {
    std::string path;
    for (const Level& level : stack) {
        if (level.value->is_object()) {
            if (!path.empty()) path += '.';
            path += level.next.key();
        } else {
            path += '[' + std::to_string(level.next - level.value->cbegin()) + ']';
        }
    }
    return path;
}

} // namespace

Status TreeCheck::Check(const nlohmann::json& tree, const SerializeLimits& limits) {
    std::vector<Level> stack;
    std::size_t values = 1;
    auto tooLong = [&limits](const nlohmann::json& value) { return value.size() > limits.maxListLength; };
    if (tree.is_number_float() && !std::isfinite(tree.get<double>()))
        return FieldError("", "not a finite number (NaN or infinity)");
    if (tree.is_structured()) {
        if (tooLong(tree))
            return FieldError("", "a list or map may hold at most " + std::to_string(limits.maxListLength) +
                                      " entries, got " + std::to_string(tree.size()));
        stack.push_back({&tree, tree.cbegin()});
    }
    while (!stack.empty()) {
        Level& top = stack.back();
        if (top.next == top.value->cend()) {
            stack.pop_back();
            if (!stack.empty()) ++stack.back().next;
            continue;
        }
        if (++values > limits.maxValues)
            return FieldError(PathOf(stack), "more than " + std::to_string(limits.maxValues) + " values");
        const nlohmann::json& child = *top.next;
        // CBOR can say NaN and infinity; JSON cannot, and a graph holding one would not write again.
        if (child.is_number_float() && !std::isfinite(child.get<double>())) {
            return FieldError(PathOf(stack), "not a finite number (NaN or infinity)");
        }
        if (!child.is_structured()) {
            ++top.next;
            continue;
        }
        if (stack.size() >= limits.maxDepth)
            return FieldError(PathOf(stack),
                              "nested deeper than " + std::to_string(limits.maxDepth) + " levels");
        if (tooLong(child))
            return FieldError(PathOf(stack), "a list or map may hold at most " +
                                                 std::to_string(limits.maxListLength) + " entries, got " +
                                                 std::to_string(child.size()));
        stack.push_back({&child, child.cbegin()});
    }
    return {};
}

} // namespace platform
