#pragma once
// Writes the back end's map of data objects to bytes and reads it back, in either encoding. Each
// object is written with its class name and its registered fields, and read back as a new object
// of that class.

#include "common/backend/DataFormat.h"
#include "common/remoteconfig/AbstractData.h"

#include "platform/core/Result.h"

#include <map>
#include <memory>
#include <string>

namespace common {

class DatabaseCodec {
public:
    using Database = std::map<std::string, std::unique_ptr<AbstractData>>;

    static platform::Result<std::string> Encode(const Database& database, DataFormat format);
    static platform::Result<Database> Decode(const std::string& bytes, DataFormat format);
};

} // namespace common
