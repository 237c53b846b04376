#pragma once
// Writes the back end's map of data objects to bytes and reads it back, through the object-graph
// serializer in either of its encodings. Data classes are made by the serializer when read, so
// each one registers with platform::RegisterShared beside its reflection.

#include "common/backend/AbstractRemoteData.h"
#include "common/backend/DataFormat.h"

#include "platform/core/Result.h"

#include <map>
#include <memory>
#include <string>

namespace common {

class DatabaseCodec {
public:
    using Database = std::map<std::string, std::shared_ptr<AbstractRemoteData>>;

    static platform::Result<std::string> Encode(const Database& database, DataFormat format);
    static platform::Result<Database> Decode(const std::string& bytes, DataFormat format);
    // A new object of a data class, with its defaults.
    static platform::Result<std::shared_ptr<AbstractRemoteData>> MakeObject(const rttr::type& type);
};

} // namespace common
