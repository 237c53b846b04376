#pragma once
// The two encodings of stored data: binary (CBOR) and JSON.

namespace common {

enum class DataFormat { BINARY = 0, JSON = 1 };

} // namespace common
