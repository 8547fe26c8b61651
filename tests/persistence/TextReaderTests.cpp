#include "persistence/TextReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/LogCapture.h"
#include "platform/text/Utf16.h"

namespace {

using platform::LogType;
using ZarvikEngine::IO::TextReader;

std::string U8(const std::u16string& text) {
    return platform::Utf16::ToUtf8(text);
}

class TextReaderTest : public ::testing::Test {
protected:
    std::vector<std::string> Errors() const { return log_.Messages(LogType::Error); }
    platform::LogCapture log_;
    std::u16string out_;
    std::u16string out2_;
};

TEST_F(TextReaderTest, AKeyValuePairWithAnEscapeAndALineComment) {
    TextReader reader(R"(  key = "x\ty" // a comment)"
                      "\nnext");
    ASSERT_TRUE(reader.ReadSimpleKeyValuePair(u'=', &out_, &out2_));
    EXPECT_EQ(U8(out_), "key");
    EXPECT_EQ(U8(out2_), "x\ty");
    ASSERT_TRUE(reader.ReadLineComment(&out_));
    EXPECT_EQ(U8(out_), " a comment");
    char16_t c = 0;
    ASSERT_TRUE(reader.HasCurrentChar(c));
    EXPECT_EQ(c, u'\n');  // the line ending stays under the cursor
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(TextReaderTest, QuotedStringsUnescape) {
    TextReader reader(R"('it\'s' "a\qb" "\\\"")");
    ASSERT_TRUE(reader.ReadQuotedString(&out_));
    EXPECT_EQ(U8(out_), "it's");
    ASSERT_TRUE(reader.ReadQuotedString(&out_));
    EXPECT_EQ(U8(out_), "aqb");
    ASSERT_TRUE(reader.ReadQuotedString(nullptr));  // no output wanted
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"[TextReader] ReadChars: Unexpected escaped char: q"});
}

TEST_F(TextReaderTest, EachLineBreakCountsOnce) {
    struct Case {
        std::string text;
        int line;
    };
    for (const Case& c : std::vector<Case>{{"\r\n", 2},
                                           {"\n\r", 2},
                                           {"\r\n\r\n", 3},
                                           {"\n\n", 3},
                                           {"\r\r", 3},
                                           {"\n\r\n", 3},
                                           {"a\nb", 2},
                                           {"", 1}}) {
        TextReader reader(c.text);
        EXPECT_EQ(reader.ReadChars(TextReader::DStopTest(), false, false, nullptr),
                  static_cast<int>(c.text.size()));
        EXPECT_EQ(reader._pLineNumber(), c.line) << c.text.size();
    }
}

TEST_F(TextReaderTest, BracketsDoNotNestAndWordsKeepTheirSymbols) {
    TextReader reader("{a{b}c} path/to-file_1.txt next");
    ASSERT_TRUE(reader.ReadBracketedString(&out_));
    EXPECT_EQ(U8(out_), "a{b");
    char16_t c = 0;
    reader.HasCurrentChar(c);
    EXPECT_EQ(c, u'c');
    reader.ConsumeCurrentString(2);
    ASSERT_TRUE(reader.ReadUnquotedWord(&out_));
    EXPECT_EQ(U8(out_), "path/to-file_1.txt");
    ASSERT_TRUE(reader.ReadIdentifier(&out_));
    EXPECT_EQ(U8(out_), "next");
    EXPECT_FALSE(reader.ReadUnquotedWord(&out_));
    EXPECT_FALSE(reader.ReadSimpleValue(true, &out_));
    EXPECT_EQ(Errors(), std::vector<std::string>{"[TextReader] ReadSimpleValue: Unexpected eof"});
}

TEST_F(TextReaderTest, AFailedReadLeavesItsStateAndLaterReadersSayWhere) {
    struct Case {
        std::string text;
        bool (TextReader::*read)(TextReader::Builder*);
        std::string error;
        std::string kept;
    };
    for (const Case& c : std::vector<Case>{
             {"\"abc", &TextReader::ReadQuotedString,
              "ReadQuotedString: Failed to find closing quote", "abc"},
             {"\"abc\\", &TextReader::ReadQuotedString,
              "ReadQuotedString: Failed to find closing quote", "abc"},
             {"(abc", &TextReader::ReadBracketedString,
              "ReadBracketedString: Failed to find closing bracket", "abc"},
             {"/* abc", &TextReader::ReadBlockComment,
              "ReadBlockComment: Failed to find comment end", " abc"},
         }) {
        log_.Clear();
        TextReader reader(c.text);
        EXPECT_FALSE((reader.*c.read)(&out_)) << c.text;
        EXPECT_EQ(U8(out_), c.kept);
        EXPECT_TRUE(reader._pIsInBracketsQuotesOrComment());
        EXPECT_FALSE(reader.ReadUnquotedWord(&out_));
        EXPECT_EQ(Errors(),
                  (std::vector<std::string>{
                      "[TextReader] " + c.error,
                      "[TextReader] ReadUnquotedWord: Unexpected reader state: TextReader "
                      "{ pos=" +
                          std::to_string(c.text.size()) + ", line=1 }"}));
    }
}

TEST_F(TextReaderTest, WhitespaceWithAndWithoutComments) {
    TextReader skipping("  // note\n /* more */ x");
    skipping.ReadWhitespace(true);
    char16_t c = 0;
    skipping.HasCurrentChar(c);
    EXPECT_EQ(c, u'x');
    EXPECT_EQ(skipping._pLineNumber(), 2);

    TextReader stopping("  // note\nx");
    stopping.ReadWhitespace(false);
    EXPECT_TRUE(stopping.IsCurrentString(u"//"));
    EXPECT_FALSE(stopping.ReadBlockComment(&out_));  // a line comment is no block comment
    TextReader block("/* a */x");
    ASSERT_TRUE(block.ReadBlockComment(&out_));
    EXPECT_EQ(U8(out_), " a ");
    EXPECT_FALSE(block._pIsInComment());
}

TEST_F(TextReaderTest, AnUnknownBracketIsRefusedAndNothingChanges) {
    TextReader reader("x)");
    reader.BeginBracketedString(u'x');
    EXPECT_FALSE(reader._pIsInBracketedString());
    EXPECT_FALSE(reader.IsCloseBracketChar(u')'));
    reader.EndQuotedString();
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "[TextReader] BeginBracketedString: Not an opening bracket: x",
                            "[TextReader] IsCloseBracketChar: Not in bracketed string",
                            "[TextReader] EndQuotedString: Not in quoted string"}));
    reader.BeginBracketedString(u'[');
    EXPECT_TRUE(reader.IsCloseBracketChar(u']'));
    EXPECT_EQ(reader.ToString(), "TextReader { pos=0, line=1 }");
}

TEST_F(TextReaderTest, PositionsCountUtf16Units) {
    TextReader reader("\xF0\x9F\x98\x80 x");
    reader.ReadChars(u' ', false, false, &out_);
    EXPECT_EQ(out_.size(), 2u);
    EXPECT_EQ(reader.ToString(), "TextReader { pos=2, line=1 }");
    TextReader none;
    char16_t c = 0;
    EXPECT_FALSE(none.HasCurrentChar(c));
    EXPECT_EQ(none.ToString(), "TextReader { pos=-1, line=1 }");
}

}  // namespace
