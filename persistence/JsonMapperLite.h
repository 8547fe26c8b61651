#pragma once

#include <string_view>

#include "platform/text/JsonData.h"

// Builds a JSON document tree from the parser's tokens, with the system's rules:
// - an object gives none unless a value was stored somewhere in it ({} gives none);
// - a top-level array counts only through values stored in its object elements, while an
//   array inside an object counts as stored before it is read;
// - null in an object becomes the text "Null"; null in an array is dropped;
// - a top-level scalar is refused with the error "Unexpected Token when reading JSONData";
// - a name given twice keeps the last value;
// - an integer is an Int when it fits 32 bits, else a Long, and an unsigned one beyond the
//   64-bit range a Double.
// Nesting deeper than MAX_DEPTH containers fails the parse, so hostile text cannot exhaust
// the stack of the recursive helpers that walk the tree. The mapping is installed as the
// platform's text-to-document entry point when the program starts.
class JsonMapperLite {
public:
    static constexpr int MAX_DEPTH = 512;

    // The reader's tokens, by the names the log shows.
    enum class EJsonToken {
        None,
        ObjectStart,
        PropertyName,
        ObjectEnd,
        ArrayStart,
        ArrayEnd,
        Int,
        Long,
        Double,
        String,
        Boolean,
        Null,
        Binary
    };
    static const char* TokenName(EJsonToken token);

    // The root, or none; throws platform::JsonParseError for text that does not parse.
    static platform::JsonRef ToObject(std::string_view json);
};
