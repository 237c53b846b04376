#pragma once
// Holds a JSON tree to the serializer's limits (nesting, number of values, list lengths) with an
// explicit stack: it runs on trees handed in from outside, before anything recursive walks them. It
// also refuses numbers that are not finite, which only CBOR can hold.

#include "platform/core/Result.h"

#include <nlohmann/json.hpp>

namespace platform {

struct SerializeLimits;

class TreeCheck {
public:
    static Status Check(const nlohmann::json& tree, const SerializeLimits& limits);
};

} // namespace platform
