/*
 * Computes name hashes one byte at a time from a table of 256 entries built at compile time.
 */
#include "platform/anim/NameHash.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

constexpr std::array<std::uint32_t, 256> MakeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kTable = MakeTable();

}  // namespace

int NameHash(std::string_view name) {
    std::uint32_t crc = 0xFFFFFFFFu;
    // The cast keeps bytes from 0x80 up positive; a signed char would be sign-extended before the
    // xor.
    for (char ch : name) crc = kTable[(crc ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (crc >> 8);
    return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

}  // namespace platform
