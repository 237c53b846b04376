/*
 * Walks the tree depth first, with a vector of levels in place of recursion, and returns an error
 * at the first value that breaks a limit. Each level pairs a container with an iterator that stays
 * on a child while that child's own level lies above it, so the stack always spells the path to
 * the current value.
 */
#include "platform/serialize/TreeCheck.h"

#include "platform/reflect/JsonTreePath.h"
#include "platform/serialize/SerializeOptions.h"

#include <cmath>
#include <string>
#include <vector>

namespace platform {

Status TreeCheck::Check(const nlohmann::json& tree, const SerializeLimits& limits) {
    std::vector<JsonTreeLevel> stack;
    // The root counts as the first value: with maxValues 3, [1,2] passes and [1,2,3] fails at its
    // last element.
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
        JsonTreeLevel& top = stack.back();
        if (top.next == top.value->cend()) {
            stack.pop_back();
            // The parent's iterator still stands on the container just finished, and moves on only
            // now.
            if (!stack.empty()) ++stack.back().next;
            continue;
        }
        if (++values > limits.maxValues)
            return FieldError(JsonTreePath(stack),
                              "more than " + std::to_string(limits.maxValues) + " values");
        const nlohmann::json& child = *top.next;
        // CBOR can say NaN and infinity; JSON cannot, and a graph holding one would not write again.
        if (child.is_number_float() && !std::isfinite(child.get<double>())) {
            return FieldError(JsonTreePath(stack), "not a finite number (NaN or infinity)");
        }
        if (!child.is_structured()) {
            ++top.next;
            continue;
        }
        // The root is level 1 and scalars add none: with maxDepth 2, [[1]] passes and [[[1]]] is
        // refused at the innermost list.
        if (stack.size() >= limits.maxDepth)
            return FieldError(JsonTreePath(stack),
                              "nested deeper than " + std::to_string(limits.maxDepth) + " levels");
        if (tooLong(child))
            return FieldError(JsonTreePath(stack), "a list or map may hold at most " +
                                                       std::to_string(limits.maxListLength) +
                                                       " entries, got " + std::to_string(child.size()));
        // This may move the levels in memory, so `top` must not be used after it.
        stack.push_back({&child, child.cbegin()});
    }
    return {};
}

} // namespace platform
