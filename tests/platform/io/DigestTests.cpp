#include <gtest/gtest.h>

#include <string>

#include "platform/io/Md5.h"
#include "platform/io/Sha256.h"

namespace {

TEST(Digests, KnownDigestsInLowerCaseHex) {
    EXPECT_EQ(platform::Md5::HexDigest(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(platform::Md5::HexDigest("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(platform::Sha256::HexDigest("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Bytes as given: a zero byte counts.
    EXPECT_NE(platform::Sha256::HexDigest(std::string("a\0b", 3)),
              platform::Sha256::HexDigest("ab"));
}

}  // namespace
