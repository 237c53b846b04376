#pragma once
// A unique identifier of this installation: 32 random hexadecimal digits made on the first call
// and kept in the data directory. It is random rather than derived from the machine so that it
// says nothing about the machine and can be reset by deleting one file.

#include <string>

namespace platform {

class DeviceIdentity {
public:
    static constexpr const char* FILE_NAME = "device_id";
    static std::string Identifier();
};

} // namespace platform
