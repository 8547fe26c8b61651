/*
 * Reads tokens from text held as UTF-16 code units, with one cursor and a flag each for line
 * comment, block comment, quoted string and bracketed string. Every ReadChars overload runs the
 * same general loop, which moves the cursor, gives out characters and changes the flags. Readers
 * of quoted, bracketed and comment text consume the opening mark, set the flag, let the loop run
 * up to the end mark and then clear the flag. Cursor and flags outlive a call, and a reader that
 * returns false does not move the cursor back.
 */
#include "persistence/TextReader.h"

#include "platform/core/Debug.h"
#include "platform/text/InvariantText.h"
#include "platform/text/Utf16.h"

namespace ZarvikEngine::IO {

namespace {

std::string Utf8Of(char16_t c) {
    return platform::Utf16::ToUtf8(std::u16string(1, c));
}

// What the character after a backslash stands for in a quoted string.
bool Unescape(char16_t c, char16_t& out) {
    switch (c) {
        case u't':
            return out = u'\t', true;
        case u'n':
            return out = u'\n', true;
        case u'r':
            return out = u'\r', true;
        case u'"':
        case u'\'':
        case u'\\':
            return out = c, true;
        default:
            return out = c, false;
    }
}

// Appends while counting what was given out.
struct Output {
    TextReader::Builder* out;
    int count = 0;
    void Add(char16_t c) {
        if (out) out->push_back(c);
        ++count;
    }
    void Add(std::u16string_view s) {
        if (out) out->append(s);
        count += static_cast<int>(s.size());
    }
};

}  // namespace

void TextReader::LogError(const std::string& text) const {
    platform::Debug::LogError(std::string(LOG_TAG) + text);
}

void TextReader::SetText(std::optional<std::u16string> text) {
    _text = std::move(text);
    _length = _text ? static_cast<int>(_text->size()) : 0;
    // -1 marks a reader without text; an empty text is present and starts at 0. HasCurrentChar
    // gives false for both.
    _pos = _text ? 0 : -1;
    _lineNumber = 1;
    _lastNewLineCharPos = -1;
    _lastNewLineChar = 0;
}

void TextReader::SetText(std::string_view utf8Text) {
    SetText(std::optional<std::u16string>(platform::Utf16::ToUtf16(utf8Text)));
}

bool TextReader::HasCurrentChar(char16_t& c) const {
    if (!_text || _pos < 0 || _pos >= _length) {
        c = 0;
        return false;
    }
    c = (*_text)[static_cast<std::size_t>(_pos)];
    return true;
}

bool TextReader::IsCurrentString(std::u16string_view str) const {
    // The length is tested first because substr throws when the start lies behind the end. An
    // empty str matches at any position of a present text, the end included.
    if (!_text || _pos < 0 || static_cast<std::size_t>(_pos) + str.size() > _text->size())
        return false;
    return std::u16string_view(*_text).substr(static_cast<std::size_t>(_pos), str.size()) == str;
}

// Each line-ending position counts once; the second character of "\r\n" or "\n\r" right
// after a counted one does not.
void TextReader::CountLineAtCursor() {
    char16_t c = 0;
    if (!HasCurrentChar(c) || !IsOneOf(c, LINE_ENDING_CHARS)) return;
    if (_pos == _lastNewLineCharPos) return;
    // With "\r\n" at 4 and 5 only 4 counts; another "\r\n" at 6 and 7 counts at 6, since the
    // recorded position is still 4. In "\n\n" both count, being equal. The last test lets a line
    // ending at position 0 count, although the recorded position is -1 after SetText.
    if (_pos == _lastNewLineCharPos + 1 && _lastNewLineChar != c &&
        IsOneOf(_lastNewLineChar, LINE_ENDING_CHARS))
        return;
    ++_lineNumber;
    _lastNewLineCharPos = _pos;
    _lastNewLineChar = c;
}

void TextReader::ConsumeCurrentChar() {
    // Must come before the step, as it looks at the character under the cursor. Code that moved
    // _pos by itself would miss lines. The end of the text is not checked here.
    CountLineAtCursor();
    ++_pos;
}

void TextReader::ConsumeCurrentString(int n) {
    for (int i = 0; i < n; ++i) ConsumeCurrentChar();
}

// ---------------------------------------------------------------- the general loop

int TextReader::ReadChars(const DStopTest& stopTest, bool invertDelim, bool ignoreComments,
                          Builder* charsOut) {
    if (charsOut) charsOut->clear();
    Output out{charsOut};
    char16_t c = 0;
    while (HasCurrentChar(c)) {
        // Tested once per round, before anything is consumed, so the character that stops the read
        // stays unread.
        bool stop = stopTest ? stopTest() : false;
        if (invertDelim) stop = !stop;

        const auto commentContent = [&]() {
            // Ignored comment text is passed over without asking stop, so a delimiter inside it
            // does not end the read.
            if (!ignoreComments) {
                if (stop) return false;
                out.Add(c);
            }
            ConsumeCurrentChar();
            return true;
        };

        if (_isInLineComment) {
            // The line ending is not part of the comment: it can stop the read, and it is given
            // out even when comments are ignored.
            if (IsOneOf(c, LINE_ENDING_CHARS)) {
                if (stop) break;
                out.Add(c);
                ConsumeCurrentChar();
                EndLineComment();
            } else if (!commentContent()) {
                break;
            }
        } else if (_isInBlockComment) {
            if (IsCurrentString(BLOCK_COMMENT_END)) {
                if (!ignoreComments) {
                    if (stop) break;
                    out.Add(BLOCK_COMMENT_END);
                }
                // The 2 is the length of the marker, here and for the start markers; a marker of
                // another length needs this number changed in the comment readers too.
                ConsumeCurrentString(2);
                EndBlockComment();
            } else if (!commentContent()) {
                break;
            }
        } else if (_isInQuotedString) {
            // A delimiter ends the read inside quotes too, with the flag still set;
            // ReadQuotedString finds its closing quote this way. Comment markers are ordinary text
            // here, because this branch comes before the test for them.
            if (stop) break;
            if (c != u'\\') {
                out.Add(c);
                ConsumeCurrentChar();
                if (c == _stringQuoteChar) EndQuotedString();
            } else {
                // Backslash and next character go in one round, so an escaped quote is never put
                // to the stop test. With the quote as delimiter, a\"b" gives a"b, counts 3 and
                // stops at the last quote. An unknown escape is logged and gives the character
                // itself; a backslash at the end of the text gives nothing.
                ConsumeCurrentChar();
                char16_t escaped = 0;
                if (HasCurrentChar(escaped)) {
                    char16_t meant = 0;
                    if (!Unescape(escaped, meant))
                        LogError("ReadChars: Unexpected escaped char: " + Utf8Of(escaped));
                    out.Add(meant);
                    ConsumeCurrentChar();
                }
            }
        } else if (_isInBracketedString) {
            if (stop) break;
            out.Add(c);
            ConsumeCurrentChar();
            // Nested brackets are not counted and a backslash has no special meaning: the first
            // closing bracket of the open kind ends the string.
            if (IsCloseBracketChar(c)) EndBracketedString();
        } else if (IsCurrentString(LINE_COMMENT_START) || IsCurrentString(BLOCK_COMMENT_START)) {
            const bool line = IsCurrentString(LINE_COMMENT_START);
            if (!ignoreComments) {
                if (stop) break;
                out.Add(line ? LINE_COMMENT_START : BLOCK_COMMENT_START);
            }
            ConsumeCurrentString(2);
            if (line)
                BeginLineComment();
            else
                BeginBlockComment();
        } else {
            if (stop) break;
            out.Add(c);
            ConsumeCurrentChar();
            // The opening quote or bracket has been given out by now, so a general read keeps
            // these marks in charsOut; ReadQuotedString and ReadBracketedString consume them
            // outside the loop.
            if (IsOneOf(c, STRING_QUOTE_CHARS))
                BeginQuotedString(c);
            else if (IsOneOf(c, OPEN_BRACKET_CHARS))
                BeginBracketedString(c);
        }
    }
    // Characters given out, not consumed: an escape counts 1, ignored comment text 0.
    return out.count;
}

int TextReader::ReadChars(char16_t delim, bool invertDelim, bool ignoreComments,
                          Builder* charsOut) {
    return ReadChars(DStopTest([this, delim] {
                         char16_t c = 0;
                         return HasCurrentChar(c) && c == delim;
                     }),
                     invertDelim, ignoreComments, charsOut);
}

int TextReader::ReadChars(const std::vector<char16_t>& delims, bool invertDelim,
                          bool ignoreComments, Builder* charsOut) {
    const std::u16string list(delims.begin(), delims.end());
    return ReadChars(DStopTest([this, &list] {
                         char16_t c = 0;
                         return HasCurrentChar(c) && IsOneOf(c, list);
                     }),
                     invertDelim, ignoreComments, charsOut);
}

int TextReader::ReadChars(std::u16string_view delimString, bool invertDelim, bool ignoreComments,
                          Builder* charsOut) {
    // With invertDelim the string is matched anew at each character, not skipped as a unit: for
    // "ab" on "ababx" the read takes "a", stops at "ba" and returns 1.
    return ReadChars(DStopTest([this, delimString] { return IsCurrentString(delimString); }),
                     invertDelim, ignoreComments, charsOut);
}

int TextReader::ReadChars(const std::vector<std::u16string>& delimStrings, bool invertDelim,
                          bool ignoreComments, Builder* charsOut) {
    return ReadChars(DStopTest([this, &delimStrings] {
                         for (const auto& s : delimStrings)
                             if (IsCurrentString(s)) return true;
                         return false;
                     }),
                     invertDelim, ignoreComments, charsOut);
}

int TextReader::ReadChars(const DCharTest& delimTest, bool invertDelim, bool ignoreComments,
                          Builder* charsOut) {
    return ReadChars(DStopTest([this, &delimTest] {
                         char16_t c = 0;
                         return delimTest && HasCurrentChar(c) && delimTest(c);
                     }),
                     invertDelim, ignoreComments, charsOut);
}

// ---------------------------------------------------------------- readers

bool TextReader::InPlainState(const char* reader) {
    if (!_pIsInBracketsQuotesOrComment()) return true;
    LogError(std::string(reader) + ": Unexpected reader state: " + ToString());
    return false;
}

void TextReader::ReadWhitespace(bool commentsAreWhitespace) {
    // Inverted, so the read goes on while the character is whitespace. The comment readers pass
    // false for commentsAreWhitespace, or the comment they look for would be skipped.
    ReadChars(std::vector<char16_t>(WHITE_SPACE_CHARS.begin(), WHITE_SPACE_CHARS.end()), true,
              commentsAreWhitespace, nullptr);
}

bool TextReader::ReadQuotedString(Builder* strOut) {
    if (strOut) strOut->clear();
    if (!InPlainState("ReadQuotedString")) return false;
    ReadWhitespace(true);
    char16_t quote = 0;
    if (!HasCurrentChar(quote) || !IsOneOf(quote, STRING_QUOTE_CHARS)) return false;
    ConsumeCurrentChar();
    // The flag must be set before the loop runs, because it is what turns on the handling of
    // escapes.
    BeginQuotedString(quote);
    ReadChars(quote, false, false, strOut);
    char16_t c = 0;
    if (!HasCurrentChar(c) || c != quote) {
        LogError("ReadQuotedString: Failed to find closing quote");
        return false;
    }
    ConsumeCurrentChar();
    EndQuotedString();
    return true;
}

bool TextReader::ReadBracketedString(Builder* strOut) {
    if (strOut) strOut->clear();
    if (!InPlainState("ReadBracketedString")) return false;
    ReadWhitespace(true);
    char16_t open = 0;
    if (!HasCurrentChar(open) || !IsOneOf(open, OPEN_BRACKET_CHARS)) return false;
    // Brackets pair up by index, so both constants must list the kinds in the same order.
    const char16_t close = CLOSE_BRACKET_CHARS[OPEN_BRACKET_CHARS.find(open)];
    ConsumeCurrentChar();
    BeginBracketedString(open);
    ReadChars(close, false, false, strOut);
    char16_t c = 0;
    if (!HasCurrentChar(c) || c != close) {
        LogError("ReadBracketedString: Failed to find closing bracket");
        return false;
    }
    ConsumeCurrentChar();
    EndBracketedString();
    return true;
}

bool TextReader::ReadUnquotedWord(Builder* wordOut) {
    if (wordOut) wordOut->clear();
    if (!InPlainState("ReadUnquotedWord")) return false;
    ReadWhitespace(true);
    return ReadChars(DCharTest(&TextReader::IsUnquotedWordChar), true, false, wordOut) > 0;
}

bool TextReader::ReadIdentifier(Builder* identOut) {
    if (identOut) identOut->clear();
    if (!InPlainState("ReadIdentifier")) return false;
    ReadWhitespace(true);
    return ReadChars(DCharTest(&TextReader::IsIdentifierChar), true, false, identOut) > 0;
}

bool TextReader::ReadSimpleValue(bool isNoValueError, Builder* valueOut) {
    if (valueOut) valueOut->clear();
    if (!InPlainState("ReadSimpleValue")) return false;
    ReadWhitespace(true);
    char16_t c = 0;
    if (!HasCurrentChar(c)) {
        if (isNoValueError) LogError("ReadSimpleValue: Unexpected eof");
        return false;
    }
    if (IsOneOf(c, STRING_QUOTE_CHARS)) {
        if (ReadQuotedString(valueOut)) return true;
        // A broken quoted string is logged whatever isNoValueError says; the flag covers only an
        // absent value. An empty quoted string is a value and gives true.
        LogError("ReadSimpleValue: Failed to read quoted string value");
        return false;
    }
    if (ReadUnquotedWord(valueOut)) return true;
    if (isNoValueError) LogError("ReadSimpleValue: Failed to read unquoted word value");
    return false;
}

bool TextReader::ReadSimpleKeyValuePair(char16_t keyValueSeparatorChar, Builder* keyOut,
                                        Builder* valueOut) {
    if (!InPlainState("ReadSimpleKeyValuePair")) return false;
    ReadWhitespace(true);
    // When the key or the separator fails, valueOut keeps its old content, as only ReadSimpleValue
    // clears it. A separator that was found stays consumed even if the value then fails.
    if (!ReadIdentifier(keyOut)) return false;
    ReadWhitespace(true);
    char16_t c = 0;
    if (!HasCurrentChar(c) || c != keyValueSeparatorChar) return false;
    ConsumeCurrentChar();
    return ReadSimpleValue(true, valueOut);
}

bool TextReader::ReadLineComment(Builder* commentOut) {
    if (commentOut) commentOut->clear();
    if (!InPlainState("ReadLineComment")) return false;
    ReadWhitespace(false);
    if (!IsCurrentString(LINE_COMMENT_START)) return false;
    ConsumeCurrentString(2);
    BeginLineComment();
    ReadChars(std::vector<char16_t>(LINE_ENDING_CHARS.begin(), LINE_ENDING_CHARS.end()), false,
              false, commentOut);
    // The loop stops in front of the line ending, or at the end of the text, with the flag still
    // set. Both are a regular end of the comment, so no error is logged; the line ending is left
    // for the next read.
    EndLineComment();
    return true;
}

bool TextReader::ReadBlockComment(Builder* commentOut) {
    if (commentOut) commentOut->clear();
    if (!InPlainState("ReadBlockComment")) return false;
    ReadWhitespace(false);
    if (!IsCurrentString(BLOCK_COMMENT_START)) return false;
    ConsumeCurrentString(2);
    BeginBlockComment();
    // Comments must not be ignored here, or the loop would drop the text and pass the end marker
    // itself.
    ReadChars(BLOCK_COMMENT_END, false, false, commentOut);
    if (!IsCurrentString(BLOCK_COMMENT_END)) {
        LogError("ReadBlockComment: Failed to find comment end");
        return false;
    }
    ConsumeCurrentString(2);
    EndBlockComment();
    return true;
}

// ---------------------------------------------------------------- state changes

void TextReader::BeginLineComment() {
    // A Begin or End call that does not fit is logged and changes nothing. Each tests its own
    // flag, not those of the other states.
    if (_isInLineComment) return LogError("BeginLineComment: Already in line comment");
    _isInLineComment = true;
}

void TextReader::EndLineComment() {
    if (!_isInLineComment) return LogError("EndLineComment: Not in line comment");
    _isInLineComment = false;
}

void TextReader::BeginBlockComment() {
    if (_isInBlockComment) return LogError("BeginBlockComment: Already in block comment");
    _isInBlockComment = true;
}

void TextReader::EndBlockComment() {
    if (!_isInBlockComment) return LogError("EndBlockComment: Not in block comment");
    _isInBlockComment = false;
}

void TextReader::BeginQuotedString(char16_t quoteChar) {
    if (_isInQuotedString) return LogError("BeginQuotedString: Already in quoted string");
    _isInQuotedString = true;
    _stringQuoteChar = quoteChar;
}

void TextReader::EndQuotedString() {
    if (!_isInQuotedString) return LogError("EndQuotedString: Not in quoted string");
    _isInQuotedString = false;
    _stringQuoteChar = 0;
}

bool TextReader::IsStringQuoteChar(char16_t c) {
    if (!_isInQuotedString) {
        LogError("IsStringQuoteChar: Not in quoted string");
        return false;
    }
    return c == _stringQuoteChar;
}

void TextReader::BeginBracketedString(char16_t openBracketChar) {
    if (_isInBracketedString) return LogError("BeginBracketedString: Already in bracketed string");
    const std::size_t index = OPEN_BRACKET_CHARS.find(openBracketChar);
    if (index == std::u16string_view::npos)
        return LogError("BeginBracketedString: Not an opening bracket: " + Utf8Of(openBracketChar));
    _isInBracketedString = true;
    // Kept so that IsCloseBracketChar can find the partner of the bracket that was opened.
    _bracketTypeIndex = static_cast<int>(index);
}

void TextReader::EndBracketedString() {
    if (!_isInBracketedString) return LogError("EndBracketedString: Not in bracketed string");
    _isInBracketedString = false;
    _bracketTypeIndex = -1;
}

bool TextReader::IsCloseBracketChar(char16_t c) {
    // Also guards the index below, which EndBracketedString sets to -1.
    if (!_isInBracketedString) {
        LogError("IsCloseBracketChar: Not in bracketed string");
        return false;
    }
    return c == CLOSE_BRACKET_CHARS[static_cast<std::size_t>(_bracketTypeIndex)];
}

// InPlainState puts this into its error message; pos counts UTF-16 units from 0, line counts from
// 1.
std::string TextReader::ToString() const {
    return platform::InvariantText::Format("TextReader {{ pos={0}, line={1} }}", _pos, _lineNumber);
}

}  // namespace ZarvikEngine::IO
