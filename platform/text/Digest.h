#pragma once

#include <string>
#include <string_view>

namespace platform {

// Message digests of bytes, written as lower-case hex digits, two per byte (OpenSSL EVP).
class Digest {
public:
    // 32 digits. The digest of no bytes is the digest, not an empty text.
    static std::string Md5Hex(std::string_view bytes);
    // 64 digits.
    static std::string Sha256Hex(std::string_view bytes);
};

}  // namespace platform
