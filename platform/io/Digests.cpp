/*
 * Turns bytes into lower-case hex text through OpenSSL's EVP interface; both public digests share
 * one helper and differ only in the algorithm they hand to it.
 */
#include <openssl/evp.h>

#include <memory>

#include "platform/io/Md5.h"
#include "platform/io/Sha256.h"

namespace platform {

namespace {

// Lower-case hex of the digest; empty when OpenSSL cannot make it.
std::string HexDigestOf(const EVP_MD* algorithm, std::string_view bytes) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                    &EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The chain stops at the first failed step, so a null context is not passed on. Empty input
    // still gives a full-length digest, so an empty result means failure only.
    if (!context || EVP_DigestInit_ex(context.get(), algorithm, nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
        return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0x3a becomes "3a".
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 0x0f];
    }
    return text;
}

}  // namespace

std::string Md5::HexDigest(std::string_view bytes) {
    return HexDigestOf(EVP_md5(), bytes);
}

std::string Sha256::HexDigest(std::string_view bytes) {
    return HexDigestOf(EVP_sha256(), bytes);
}

}  // namespace platform
