/*
 * Builds JSON text in one string while a stack of levels remembers, for each open container, its
 * kind, its entry count and whether a name still awaits its value. Values and container starts go
 * through BeforeValue, which places commas and line breaks in arrays; in objects WritePropertyName
 * does that instead. The end methods pop the level again. With validation on, a misplaced token is
 * refused before the text changes.
 */
#include "platform/text/JsonWriter.h"

#include <cmath>
#include <stdexcept>

#include "platform/text/InvariantText.h"

namespace platform {

void JsonWriter::Refuse(const char* what) {
    throw std::logic_error(std::string("JsonWriter: ") + what);
}

// The pretty-print and validation settings survive, so the next document is written the same way.
void JsonWriter::Reset() {
    text_.clear();
    levels_.clear();
    rootWritten_ = false;
}

void JsonWriter::NewLine(std::size_t depth) {
    if (!prettyPrint_) return;
    text_ += '\n';
    text_.append(depth * 4, ' ');
}

// Places the separator and line break before a value or a container start.
void JsonWriter::BeforeValue() {
    if (levels_.empty()) {
        if (validate_ && rootWritten_) Refuse("a document holds one root value");
        rootWritten_ = true;
        return;
    }
    Level& level = levels_.back();
    if (level.isObject) {
        if (validate_ && !level.namePending) Refuse("a value in an object needs a property name");
        // Clearing this lets the next name, or the end of the object, pass validation.
        level.namePending = false;
        return;  // the name placed the separator
    }
    // The old count decides: the first element sees 0 and gets no comma, the second sees 1 and
    // gets one.
    if (level.count++ > 0) text_ += ',';
    NewLine(levels_.size());
}

void JsonWriter::WriteObjectStart() {
    BeforeValue();
    text_ += '{';
    // Pushed only after BeforeValue, so that the separator is counted on the parent's level and
    // not on the new one.
    levels_.push_back(Level{true});
}

void JsonWriter::WriteObjectEnd() {
    if (validate_ && (levels_.empty() || !levels_.back().isObject || levels_.back().namePending))
        Refuse("no object to end here");
    // Read before the pop discards the count. An empty object stays "{}" even when pretty
    // printing, and the closing brace lines up with the parent's depth.
    const bool hadEntries = !levels_.empty() && levels_.back().count > 0;
    if (!levels_.empty()) levels_.pop_back();
    if (hadEntries) NewLine(levels_.size());
    text_ += '}';
}

void JsonWriter::WriteArrayStart() {
    BeforeValue();
    text_ += '[';
    levels_.push_back(Level{false});
}

void JsonWriter::WriteArrayEnd() {
    if (validate_ && (levels_.empty() || levels_.back().isObject)) Refuse("no array to end here");
    const bool hadEntries = !levels_.empty() && levels_.back().count > 0;
    if (!levels_.empty()) levels_.pop_back();
    if (hadEntries) NewLine(levels_.size());
    text_ += ']';
}

void JsonWriter::WritePropertyName(std::string_view name) {
    if (validate_ && (levels_.empty() || !levels_.back().isObject || levels_.back().namePending))
        Refuse("a property name belongs in an object, before its value");
    if (!levels_.empty()) {
        Level& level = levels_.back();
        // Entries of an object are counted by their names, since BeforeValue leaves the count
        // alone there.
        if (level.count++ > 0) text_ += ',';
        level.namePending = true;
    }
    NewLine(levels_.size());
    AppendQuoted(text_, name);
    text_ += prettyPrint_ ? ": " : ":";
}

void JsonWriter::Write(bool value) {
    BeforeValue();
    text_ += value ? "true" : "false";
}

void JsonWriter::Write(int value) {
    BeforeValue();
    text_ += InvariantText::ToString(value);
}

void JsonWriter::Write(std::int64_t value) {
    BeforeValue();
    text_ += InvariantText::ToString(value);
}

void JsonWriter::Write(std::uint64_t value) {
    BeforeValue();
    text_ += InvariantText::ToString(value);
}

void JsonWriter::Write(double value) {
    BeforeValue();
    text_ += DoubleText(value);
}

void JsonWriter::Write(std::string_view value) {
    BeforeValue();
    AppendQuoted(text_, value);
}

void JsonWriter::WriteNull() {
    BeforeValue();
    text_ += "null";
}

std::string JsonWriter::DoubleText(double value) {
    if (!std::isfinite(value)) return "null";
    std::string text = InvariantText::ToString(value);
    if (text.find('.') == std::string::npos && text.find('E') == std::string::npos) text += ".0";
    return text;
}

void JsonWriter::AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += kHex[(c >> 4) & 0xF];
                    out += kHex[c & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

}  // namespace platform
