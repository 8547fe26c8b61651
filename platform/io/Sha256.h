#pragma once

#include <string>
#include <string_view>

namespace platform {

// SHA-256 digests through OpenSSL's EVP interface.
class Sha256 {
public:
    // 64 lower-case hex digits; empty when the digest cannot be made.
    static std::string HexDigest(std::string_view bytes);
};

}  // namespace platform
