#pragma once
// Hashes of texts written as lowercase hexadecimal, two digits per byte.

#include <string>

namespace common {

class HashUtil {
public:
    enum class HashAlgorithm { MD5, SHA1, SHA256 };

    static std::string GenerateHashString(HashAlgorithm algorithm, const std::string& text);
};

} // namespace common
