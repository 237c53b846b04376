#pragma once
// The two encodings of a serialized object graph, as a setting (a data back end's file format, the
// format argument of a graph's byte conversion). Values are stored in settings: never renumber.

namespace platform {

enum class DataFormat {
    BINARY = 0, // CBOR
    JSON = 1    // JSON text, UTF-8
};

} // namespace platform
