#pragma once

namespace Vyre {

// BINARY (CBOR) is what the runtime writes; JSON is the form graph assets are authored in.
enum class SerializationFormat { BINARY = 0, JSON = 1 };

} // namespace Vyre
