/*
 * Turns JSON text into a tree of JsonData nodes without recursion. ToObject hands a TreeBuilder to
 * nlohmann's SAX parser, whose events push a frame for an opened container, put values into the
 * top frame's node and pop the frame when its container closes. A container joins its parent only
 * at that point, and the outermost one becomes the root. A handler that returns false stops the
 * parse, and the flags and error text left in the builder let ToObject choose between a logged
 * null, an exception and a result.
 */
#include "persistence/JsonMapperLite.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/text/JsonTextMapper.h"

namespace {

using platform::JsonData;
using platform::JsonRef;
using Token = JsonMapperLite::EJsonToken;

// The parser's events drive what would otherwise be a recursive descent: one frame per
// open object (ParseObject) or array (parseArray).
class TreeBuilder {
public:
    using Json = nlohmann::json;

    // The null node is a signal: Scalar drops it in an array and puts a text in its place in an
    // object.
    bool null() { return Scalar(Token::Null, nullptr); }
    bool boolean(bool value) { return Scalar(Token::Boolean, JsonData::New(value)); }
    bool number_integer(Json::number_integer_t value) {
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            return Scalar(Token::Int, JsonData::New(static_cast<int>(value)));
        return Scalar(Token::Long, JsonData::New(static_cast<std::int64_t>(value)));
    }
    // The parser sends integers without a minus sign here, so those that fit a signed 64-bit value
    // go on to number_integer for the Int or Long choice: 7 becomes an Int, 3000000000 a Long, and
    // 9223372036854775808 a Double, which can lose low digits.
    bool number_unsigned(Json::number_unsigned_t value) {
        if (value <= static_cast<Json::number_unsigned_t>(std::numeric_limits<std::int64_t>::max()))
            return number_integer(static_cast<Json::number_integer_t>(value));
        return Scalar(Token::Double, JsonData::New(static_cast<double>(value)));
    }
    bool number_float(Json::number_float_t value, const Json::string_t&) {
        return Scalar(Token::Double, JsonData::New(static_cast<double>(value)));
    }
    bool string(Json::string_t& value) {
        return Scalar(Token::String, JsonData::New(std::move(value)));
    }
    bool binary(Json::binary_t&) { return Scalar(Token::Binary, nullptr); }

    bool start_object(std::size_t) { return Open(JsonData::NewObject(), true); }
    // The name waits in the object's own frame until its value is complete, which for a nested
    // container is after the child's frame is gone.
    bool key(Json::string_t& name) {
        frames_.back().name = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) {
        // An array inside an object counts as a stored value before it is read.
        if (!frames_.empty() && frames_.back().isObject) loadedAnything_ = true;
        return Open(JsonData::NewArray(), false);
    }
    bool end_array() { return Close(); }

    // A handler-driven parse reports bad text here instead of throwing, so the message is kept for
    // ToObject to throw.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error_ = e.what();
        return false;
    }

    const std::string& error() const { return error_; }
    bool unexpectedTopLevel() const { return unexpectedTopLevel_; }
    // Null also for well-formed text that stored nothing in an object: [1,2] and [{}] give null,
    // while {"a":[]} gives the root.
    JsonRef Result() const { return loadedAnything_ ? root_ : nullptr; }

private:
    struct Frame {
        JsonRef node;
        bool isObject;
        std::string name;
    };

    bool Scalar(Token token, JsonRef node) {
        // With no container open the value has nowhere to go; the flag tells ToObject that this
        // was a refusal and not a syntax error.
        if (frames_.empty()) {
            unexpectedTopLevel_ = true;
            return false;
        }
        Frame& frame = frames_.back();
        if (!frame.isObject) {
            // Nulls and unknown tokens in an array are skipped; elements mark nothing.
            if (node) frame.node->Add(std::move(node));
            return true;
        }
        // Returning before Set leaves the name out of the object and the document unmarked, yet
        // lets the parse go on.
        if (token == Token::Binary) {
            platform::Debug::LogWarning(std::string("Unhandled Token: ") +
                                        JsonMapperLite::TokenName(token));
            return true;
        }
        if (token == Token::Null) node = JsonData::New(std::string("Null"));
        frame.node->Set(frame.name, std::move(node));
        loadedAnything_ = true;
        return true;
    }

    bool Open(JsonRef node, bool isObject) {
        if (frames_.empty() && root_) {
            unexpectedTopLevel_ = true;
            return false;
        }
        // Tested before the push, so 512 containers may be open at once and the 513th is refused.
        // The text is set by hand because the parser does not call parse_error when a handler
        // returns false.
        if (frames_.size() >= static_cast<std::size_t>(JsonMapperLite::MAX_DEPTH)) {
            error_ =
                "Nesting deeper than " + std::to_string(JsonMapperLite::MAX_DEPTH) + " containers";
            return false;
        }
        frames_.push_back(Frame{std::move(node), isObject, std::string()});
        return true;
    }

    bool Close() {
        // Moved out first, since the pop destroys the frame; the back of the stack is then the
        // parent.
        Frame done = std::move(frames_.back());
        frames_.pop_back();
        if (frames_.empty()) {
            root_ = std::move(done.node);
            return true;
        }
        Frame& parent = frames_.back();
        if (!parent.isObject) {
            parent.node->Add(std::move(done.node));
        } else {
            parent.node->Set(parent.name, std::move(done.node));
            // An object stored in an object marks; an array marked when it began.
            if (done.isObject) loadedAnything_ = true;
        }
        return true;
    }

    std::vector<Frame> frames_;
    JsonRef root_;
    // One mark for the whole document, never reset: a single stored value at any depth keeps the
    // entire tree.
    bool loadedAnything_ = false;
    bool unexpectedTopLevel_ = false;
    std::string error_;
};

// The initializer runs for its side effect during static initialization. Static initializers in
// other source files may run earlier and must not count on the mapping being installed.
[[maybe_unused]] const bool kInstalled = [] {
    platform::JsonTextMapper::Install(&JsonMapperLite::ToObject);
    return true;
}();

}  // namespace

const char* JsonMapperLite::TokenName(EJsonToken token) {
    switch (token) {
        case EJsonToken::None:
            return "None";
        case EJsonToken::ObjectStart:
            return "ObjectStart";
        case EJsonToken::PropertyName:
            return "PropertyName";
        case EJsonToken::ObjectEnd:
            return "ObjectEnd";
        case EJsonToken::ArrayStart:
            return "ArrayStart";
        case EJsonToken::ArrayEnd:
            return "ArrayEnd";
        case EJsonToken::Int:
            return "Int";
        case EJsonToken::Long:
            return "Long";
        case EJsonToken::Double:
            return "Double";
        case EJsonToken::String:
            return "String";
        case EJsonToken::Boolean:
            return "Boolean";
        case EJsonToken::Null:
            return "Null";
        case EJsonToken::Binary:
            return "Binary";
    }
    // Reached only by a value outside the enumerators; with no default case above, a compiler can
    // warn when a new token has no name.
    return "None";
}

platform::JsonRef JsonMapperLite::ToObject(std::string_view json) {
    TreeBuilder builder;
    const bool parsed = nlohmann::json::sax_parse(json.begin(), json.end(), &builder);
    // Tested before the parse outcome: a refused top-level value also makes sax_parse return
    // false, but it leaves the error text empty and is logged, not thrown.
    if (builder.unexpectedTopLevel()) {
        platform::Debug::LogError("Unexpected Token when reading JSONData");
        return nullptr;
    }
    if (!parsed) throw platform::JsonParseError(builder.error());
    return builder.Result();
}
