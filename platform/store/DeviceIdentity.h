#pragma once
// The device's unique identifier, as ad networks and back ends ask for it: a random id made on
// first use and kept in the data directory, so it stays the same across runs of one
// installation. Being random, it says nothing about the machine or its owner.

#include <string>

namespace platform {

class DeviceIdentity {
public:
    static constexpr const char* FILE_NAME = "device_id";

    // 32 lowercase hexadecimal characters. When the file cannot be written the id still holds
    // for this run, and a warning says it will change.
    static std::string UniqueIdentifier();

private:
    static inline std::string cached;
    static inline unsigned cachedForDirectory = ~0u;
};

} // namespace platform
