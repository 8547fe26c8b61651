/*
 * Keeps the field's string and passes each newly set one on to the text component, if there is
 * one.
 */
#include "platform/ui/InputField.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

VEMLAK_REGISTER_TYPE(InputField, "InputField", "platform.InputField") {
    type.Base<Behaviour>()
        .Field("_textComponent", &InputField::_textComponent)
        .Field("_text", &InputField::_text)
        .Field("_readOnly", &InputField::_readOnly)
        .Field("_contentType", &InputField::_contentType)
        .Field("_lineType", &InputField::_lineType);
}

void InputField::text(std::string value) {
    // Awake passes _text itself; the by-value parameter is a copy, so moving it back loses
    // nothing.
    _text = std::move(value);
    if (Text* shown = _textComponent.get()) shown->text(_text);
}

}  // namespace platform
