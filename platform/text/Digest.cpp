/*
 * Hashes a byte range through OpenSSL's EVP interface and writes the digest as lower-case hex,
 * with the public methods differing only in the algorithm they pass on.
 */
#include "platform/text/Digest.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace platform {
namespace {

std::string HexDigest(const EVP_MD* type, std::string_view bytes) {
    // The deleter frees the context on the throwing path as well.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                    &EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The chain stops at the first failure, so no step runs on a context that was not set up.
    if (!context || EVP_DigestInit_ex(context.get(), type, nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
        // Only an out-of-memory or a crypto library without the digest gets here.
        throw std::runtime_error("Digest: the crypto library failed");
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0x0A becomes "0a".
        text.push_back(kHex[digest[i] >> 4]);
        text.push_back(kHex[digest[i] & 0x0F]);
    }
    return text;
}

}  // namespace

std::string Digest::Md5Hex(std::string_view bytes) {
    return HexDigest(EVP_md5(), bytes);
}

std::string Digest::Sha256Hex(std::string_view bytes) {
    return HexDigest(EVP_sha256(), bytes);
}

}  // namespace platform
