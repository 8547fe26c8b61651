#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace platform {

enum class InputFieldContentType {
    Standard = 0,
    Autocorrected = 1,
    IntegerNumber = 2,
    DecimalNumber = 3,
    Alphanumeric = 4,
    Name = 5,
    EmailAddress = 6,
    Password = 7,
    Pin = 8,
    Custom = 9
};
enum class InputFieldLineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

// A field of text shown through its text component. Keyboard editing is not built yet:
// the field shows and keeps what code gives it (so it can be selected and copied from).
class InputField final : public Behaviour {
public:
    const std::string& text() const { return _text; }
    void text(std::string value);
    bool readOnly() const { return _readOnly; }
    void readOnly(bool value) { _readOnly = value; }
    InputFieldContentType contentType() const { return _contentType; }
    void contentType(InputFieldContentType value) { _contentType = value; }
    InputFieldLineType lineType() const { return _lineType; }
    void lineType(InputFieldLineType value) { _lineType = value; }

    Ref<Text> _textComponent;
    std::string _text;
    bool _readOnly = false;
    InputFieldContentType _contentType = InputFieldContentType::Standard;
    InputFieldLineType _lineType = InputFieldLineType::SingleLine;

protected:
    void Awake() override { text(_text); }
};

}  // namespace platform
