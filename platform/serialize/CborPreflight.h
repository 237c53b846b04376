#pragma once
// Walks CBOR bytes once, without building anything, before the JSON library parses them. That parser
// recurses once per level of nesting and trusts declared lengths, so hostile input could exhaust the
// stack; here every item is checked to fit in the bytes that are left, nesting and the number of
// values are bounded, and the walk keeps an explicit stack. The error says where, as a path inside
// the tree ("_nodes[3]._model") and a byte offset.

#include "platform/core/Result.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

struct SerializeLimits;

class CborPreflight {
public:
    static Status Check(std::span<const std::uint8_t> bytes, const SerializeLimits& limits);
};

} // namespace platform
