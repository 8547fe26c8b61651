#pragma once

#include <string>
#include <string_view>

namespace platform {

// MD5 digests through OpenSSL's EVP interface. MD5 tells whether bytes arrived whole; it
// proves nothing about who made them.
class Md5 {
public:
    // 32 lower-case hex digits; empty when the digest cannot be made.
    static std::string HexDigest(std::string_view bytes);
};

}  // namespace platform
