/*
 * Computes a digest with OpenSSL and writes it as text; an empty result means that hashing failed,
 * since empty input still has a full digest.
 */
#include "common/backend/HashUtil.h"

#include <fmt/format.h>
#include <openssl/evp.h>

namespace common {

std::string HashUtil::GenerateHashString(HashAlgorithm algorithm, const std::string& text) {
    const EVP_MD* md = algorithm == HashAlgorithm::MD5    ? EVP_md5()
                       : algorithm == HashAlgorithm::SHA1 ? EVP_sha1()
                                                          : EVP_sha256();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, md, nullptr) != 1) return {};
    std::string out;
    out.reserve(length * 2);
    // The padding keeps leading zeros: byte 10 becomes 0a, so SHA-256's 32 bytes give 64
    // characters.
    for (unsigned int i = 0; i < length; ++i)
        out += fmt::format("{:02x}", digest[i]);
    return out;
}

} // namespace common
