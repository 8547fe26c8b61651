#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Writes JSON text token by token into its own buffer. With validation on, a token out of
// place (a value where a property name belongs, an end that closes nothing, a second root)
// is misuse and throws std::logic_error; with it off the tokens are written as given.
// Pretty printing puts each entry on its own line, indented by four blanks per level.
// Doubles are written in their invariant round-trip text, with ".0" added when that text
// has neither a point nor an exponent; NaN and infinities, which JSON cannot hold, as null.
class JsonWriter {
public:
    JsonWriter() = default;

    bool PrettyPrint() const { return prettyPrint_; }
    void PrettyPrint(bool value) { prettyPrint_ = value; }
    bool Validate() const { return validate_; }
    void Validate(bool value) { validate_ = value; }

    void WriteObjectStart();
    void WriteObjectEnd();
    void WriteArrayStart();
    void WriteArrayEnd();
    void WritePropertyName(std::string_view name);

    void Write(bool value);
    void Write(int value);
    void Write(std::int64_t value);
    void Write(std::uint64_t value);
    void Write(double value);
    void Write(std::string_view value);
    void Write(const char* value) { Write(std::string_view(value)); }
    void Write(const std::string& value) { Write(std::string_view(value)); }
    void WriteNull();

    // The text so far.
    const std::string& ToString() const { return text_; }
    void Reset();

    // The text of a double as this writer writes it.
    static std::string DoubleText(double value);
    // A JSON string literal, quotes included.
    static void AppendQuoted(std::string& out, std::string_view text);

private:
    struct Level {
        bool isObject;
        int count = 0;
        bool namePending = false;
    };

    void BeforeValue();
    void NewLine(std::size_t depth);
    [[noreturn]] static void Refuse(const char* what);

    std::string text_;
    std::vector<Level> levels_;
    bool rootWritten_ = false;
    bool prettyPrint_ = false;
    bool validate_ = true;
};

}  // namespace platform
