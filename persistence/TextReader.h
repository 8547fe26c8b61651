#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Delegate.h"

namespace ZarvikEngine::IO {

// A cursor over a small configuration-like text that counts lines and knows line comments
// ("//"), block comments ("/* */"), quoted strings with backslash escapes and bracketed
// strings (no nesting). Positions and builders are in UTF-16 code units, as the system
// counts them; a UTF-8 text is converted when it is set. Every builder argument may be
// none, meaning no output. A failed quoted, bracketed or block-comment read leaves the
// reader in that state, so later readers report "Unexpected reader state".
class TextReader {
public:
    using Builder = std::u16string;
    // Looks at the cursor.
    using DStopTest = platform::Delegate<bool()>;
    using DCharTest = platform::Delegate<bool(char16_t)>;

    static constexpr std::string_view LOG_TAG = "[TextReader] ";
    static constexpr std::u16string_view WHITE_SPACE_CHARS = u" \t\n\r";
    static constexpr std::u16string_view LINE_ENDING_CHARS = u"\n\r";
    static constexpr std::u16string_view OPEN_BRACKET_CHARS = u"([{";
    static constexpr std::u16string_view CLOSE_BRACKET_CHARS = u")]}";
    static constexpr std::u16string_view STRING_QUOTE_CHARS = u"'\"";
    static constexpr std::u16string_view UNQUOTED_WORD_SYMBOLS = u"_-/.";
    static constexpr std::u16string_view IDENTIFIER_SYMBOLS = u"_.";
    static constexpr std::u16string_view LINE_COMMENT_START = u"//";
    static constexpr std::u16string_view BLOCK_COMMENT_START = u"/*";
    static constexpr std::u16string_view BLOCK_COMMENT_END = u"*/";

    TextReader() = default;
    explicit TextReader(std::string_view text) { SetText(text); }
    explicit TextReader(std::u16string text) {
        SetText(std::optional<std::u16string>(std::move(text)));
    }

    // The cursor goes to the start (-1 for none), the line to 1; the lexical state stays.
    void SetText(std::optional<std::u16string> text);
    void SetText(std::string_view utf8Text);

    bool HasCurrentChar(char16_t& c) const;
    bool IsCurrentString(std::u16string_view str) const;
    void ConsumeCurrentChar();
    void ConsumeCurrentString(int n);

    static bool IsAlpha(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
    static bool IsNumeric(char16_t c) { return c >= u'0' && c <= u'9'; }
    static bool IsAlphaNumeric(char16_t c) { return IsAlpha(c) || IsNumeric(c); }
    static bool IsHex(char16_t c) {
        return IsNumeric(c) || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
    }
    static bool IsOneOf(char16_t c, std::u16string_view list) {
        return list.find(c) != std::u16string_view::npos;
    }
    static bool IsAlphaNumericOrOneOf(char16_t c, std::u16string_view list) {
        return IsAlphaNumeric(c) || IsOneOf(c, list);
    }
    static bool IsUnquotedWordChar(char16_t c) {
        return IsAlphaNumericOrOneOf(c, UNQUOTED_WORD_SYMBOLS);
    }
    static bool IsIdentifierChar(char16_t c) {
        return IsAlphaNumericOrOneOf(c, IDENTIFIER_SYMBOLS);
    }

    int _pLineNumber() const { return _lineNumber; }
    int _pPosition() const { return _pos; }
    bool _pIsInLineComment() const { return _isInLineComment; }
    bool _pIsInBlockComment() const { return _isInBlockComment; }
    bool _pIsInComment() const { return _isInLineComment || _isInBlockComment; }
    bool _pIsInQuotedString() const { return _isInQuotedString; }
    bool _pIsInBracketedString() const { return _isInBracketedString; }
    bool _pIsInBracketsQuotesOrComment() const {
        return _pIsInComment() || _isInQuotedString || _isInBracketedString;
    }

    // The general loop: reads while a character exists and the stop test (inverted with
    // invertDelim) does not hold, through the lexical states; with ignoreComments comment
    // text is passed over untested. Returns how many characters it gave out (also when
    // charsOut is none), after emptying charsOut.
    int ReadChars(const DStopTest& stop, bool invertDelim, bool ignoreComments, Builder* charsOut);
    int ReadChars(char16_t delim, bool invertDelim, bool ignoreComments, Builder* charsOut);
    int ReadChars(const std::vector<char16_t>& delims, bool invertDelim, bool ignoreComments,
                  Builder* charsOut);
    // Stops where the text continues with the string.
    int ReadChars(std::u16string_view delimString, bool invertDelim, bool ignoreComments,
                  Builder* charsOut);
    int ReadChars(const std::vector<std::u16string>& delimStrings, bool invertDelim,
                  bool ignoreComments, Builder* charsOut);
    // Never stops for a none test.
    int ReadChars(const DCharTest& delimTest, bool invertDelim, bool ignoreComments,
                  Builder* charsOut);

    void ReadWhitespace(bool commentsAreWhitespace);
    bool ReadQuotedString(Builder* strOut);
    bool ReadBracketedString(Builder* strOut);
    bool ReadUnquotedWord(Builder* wordOut);
    bool ReadIdentifier(Builder* identOut);
    bool ReadSimpleValue(bool isNoValueError, Builder* valueOut);
    bool ReadSimpleKeyValuePair(char16_t keyValueSeparatorChar, Builder* keyOut, Builder* valueOut);
    bool ReadLineComment(Builder* commentOut);
    bool ReadBlockComment(Builder* commentOut);

    void BeginLineComment();
    void EndLineComment();
    void BeginBlockComment();
    void EndBlockComment();
    void BeginQuotedString(char16_t quoteChar);
    void EndQuotedString();
    bool IsStringQuoteChar(char16_t c);
    // Refuses a character that is not an opening bracket, changing nothing.
    void BeginBracketedString(char16_t openBracketChar);
    void EndBracketedString();
    bool IsCloseBracketChar(char16_t c);

    // "TextReader { pos=N, line=M }"
    std::string ToString() const;

private:
    void CountLineAtCursor();
    bool InPlainState(const char* reader);
    void LogError(const std::string& text) const;

    std::optional<std::u16string> _text;
    int _length = 0;
    int _pos = -1;
    int _lineNumber = 1;
    int _lastNewLineCharPos = -1;
    char16_t _lastNewLineChar = 0;
    bool _isInLineComment = false;
    bool _isInBlockComment = false;
    bool _isInQuotedString = false;
    bool _isInBracketedString = false;
    char16_t _stringQuoteChar = 0;
    int _bracketTypeIndex = -1;
};

}  // namespace ZarvikEngine::IO
