#include "platform/text/Guid.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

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
