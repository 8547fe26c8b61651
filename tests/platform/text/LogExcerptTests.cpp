/*
 * Checks how LogExcerpt::Of shortens text for a log: what it keeps, where it cuts, how it escapes
 * control bytes and how it notes the full length.
 */
#include "platform/text/LogExcerpt.h"

#include <gtest/gtest.h>

#include <string>

using platform::LogExcerpt;

TEST(LogExcerptTest, ShortTextStaysAndLongTextIsCutWithItsLengthNoted) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t maxBytes;
        std::string excerpt;
    };
    const std::string euro = "\xE2\x82\xAC";  // three bytes
    // The limit counts escaped output, while the noted length counts source bytes: "1234567\n" is
    // 8 bytes but 9 once escaped, so it is cut to 7.
    const Case cases[] = {
        {"empty", "", 8, ""},
        {"short", "Tue, 05 Mar", 64, "Tue, 05 Mar"},
        {"exactly the limit", "12345678", 8, "12345678"},
        {"one byte more", "123456789", 8, "12345678... (9 bytes)"},
        {"a character is never split", "1234567" + euro, 8, "1234567... (10 bytes)"},
        {"a whole character at the end", "12345" + euro + "x", 8, "12345" + euro + "... (9 bytes)"},
        {"control bytes are escaped", "a\r\nb\x01\x7F\tc", 64, "a\\r\\nb\\x01\\x7f\tc"},
        {"an escape is not split", "1234567\n", 8, "1234567... (8 bytes)"},
        {"stray continuation bytes stay", "ab\x80\x80\x80\x80", 4, "ab\x80\x80... (6 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LogExcerpt::Of(c.text, c.maxBytes), c.excerpt);
    }
    // No limit is passed here, so the 256 bytes kept are the default.
    const std::string huge(90 * 1024, 'x');
    EXPECT_EQ(LogExcerpt::Of(huge), std::string(256, 'x') + "... (92160 bytes)");
}
