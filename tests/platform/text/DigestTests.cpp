#include "platform/text/Digest.h"

#include <gtest/gtest.h>

#include "platform/text/Guid.h"

namespace {

using platform::Digest;

TEST(Digest, KnownDigestsInLowerCaseHex) {
    EXPECT_EQ(Digest::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Digest::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Digest::Sha256Hex("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Bytes as given: a zero byte and UTF-8 text count.
    EXPECT_NE(Digest::Md5Hex(std::string("a\0b", 3)), Digest::Md5Hex("ab"));
}

TEST(Guid, NewGuidsAreVersionFourTextsThatDiffer) {
    const std::string a = platform::Guid::NewGuidText();
    const std::string b = platform::Guid::NewGuidText();
    ASSERT_EQ(a.size(), 36u);
    EXPECT_NE(a, b);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(a[i], '-');
        else
            EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(a[i])) && !std::isupper(a[i]))
                << a;
    }
    EXPECT_EQ(a[14], '4');
}

}  // namespace
